#include "tarvex/messages/MessageTexts.h"

#include <algorithm>
#include <iterator>

namespace
{

// clang-format off

// The advice that ends every report of a lost or failed connection to the
// signal generator.
#define RECONNECT_ADVICE \
    "Please reset the Signal Generator by turning it off, then back on.  Also check the cable connection between your computer and the Signal Generator.  Then choose Online from the Controller menu."

// One row per identifier, in increasing order (the lookup relies on it), each
// text exactly as the engine reports it. Texts of several paragraphs keep one
// line of source per line of text; a blank line between paragraphs is an
// empty line.
const FMessageText MESSAGE_TEXTS[] = {
    {1, "Interpret line"},
    {2, "Load program file"},
    {3, "Start"},
    {4, "Unload program"},
    {5, "Stop"},
    {6, "Display"},
    {7, "Home"},
    {8, "Jog start"},
    {9, "Jog stop"},
    {10, "Set output lines"},
    {11, "Initialize"},
    {12, "Faster"},
    {13, "Slower"},
    {14, "Move to position"},
    {15, "Command set processed"},
    {16, "Go online"},
    {17, "Go offline"},
    {18, "Configure the controller"},
    {19, "Scan the file"},
    {20, "Configure the system"},
    {21, "The context has been restored"},
    {22, "Set the coordinates to the supplied values"},
    {23, "Reload current program"},
    {24, "Cancel the load in progress"},
    {25, "Set the feedrate override percentage"},
    {26, "Get the state of the input lines"},
    {27, "Import DXF file"},
    {28, "Post message"},
    {29, "Get the spindle speed"},
    {30, "Set spindle monitoring on"},
    {31, "Set spindle monitoring off"},
    {32, "There is a new priority message to process"},
    {33, "Start digitizing"},
    {34, "Set spindle speed"},
    {35, "Implement stall"},
    {36, "Sense tool length"},
    {37, "Execute post scan operations"},
    {38, "Idle"},
    {39, "Start moving head up or down"},
    {40, "Stop moving head"},
    {41, "Download firmware"},
    {42, "End digitizing"},
    {43, "Seek an input line"},
    {44, "Set simulation on/off"},
    {45, "Update eeprom"},
    {46, "Set usb data rate"},
    {100, "Command"},
    {101, "Analog command"},
    {102, "Arc command"},
    {103, "Dwell command"},
    {104, "Encoder command"},
    {105, "Feedrate command"},
    {106, "Select fixture offset"},
    {107, "Seek home command"},
    {108, "Input wait command"},
    {109, "Line command"},
    {110, "Local coordinates command"},
    {111, "Output line command"},
    {112, "Pause command"},
    {113, "Plane select command"},
    {114, "Position mode command"},
    {115, "Reset program command"},
    {116, "Return position command"},
    {117, "Set zero command"},
    {118, "Tool change command"},
    {119, "Tool compensation command"},
    {120, "Tool offset command"},
    {121, "Units command"},
    {122, "The current move mode"},
    {123, "Safe move"},
    {124, "End of command"},
    {125, "End of program"},
    {126, "Return command"},
    {127, "Drill canned cycle command"},
    {128, "Tool radius compensation"},
    {129, "Cancel tool radius compensation"},
    {130, "Thread command"},
    {131, "Initiate threading"},
    {132, "Terminate threading"},
    {133, "Spindle speed command"},
    {134, "Push (or pop) mode settings"},
    {135, "Move to machine coordinates"},
    {136, "Force rampdown"},
    {137, "Enable/disable feedrate override"},
    {138, "End of automatic tool change sequence"},
    {139, "End of tool length sensing for the current tool"},
    {140, "End of tool length sensing for all tools"},
    {141, "Axis location sensing command"},
    {142, "Place holder command"},
    {143, "Tool length sensing command"},
    {144, "End of post-scan operations"},
    {145, "End of point move"},
    {146, "Start of sequence"},
    {147, "Sleep command"},
    {148, "Change configuration"},
    {149, "Seek input switch"},
    {150, "Scale all motion"},
    {200, "Commands ready"},
    {201, "The command queue is full"},
    {202, "The command queue can accept more commands"},
    {203, "Continue processing"},
    {300, "Controller ready"},
    {301, "The pre-initialization phase is complete"},
    {302, "The post-initialization phase is complete"},
    {303, "An initialization error occurred"},
    {304, "A response was received"},
    {305, "Conroller is offline"},
    {400, "A move in progress was stopped"},
    {401, "The supplied command set is ready for processing"},
    {402, "The move has been restarted"},
    {403, "Feedrate override requested"},
    {404, "Feedrate override complete"},
    {500, "Program done"},
    {501, "Program pause"},
    {600, "Please change to tool %s."},
    {601, "Please remove the current tool (no tool was specified)."},
    {602, "The machine is at its limit of travel in that direction."},
    {700, "Update message"},
    {701, "Update position"},
    {702, "Updating the motion mode"},
    {705, "Program line to be executed"},
    {706, "The program is loaded"},
    {707, "The sequence of commands has been executed"},
    {708, "The program has been executed"},
    {709, "Homing is complete"},
    {710, "The scan is complete"},
    {711, "The system has paused"},
    {712, "Program zero has changed"},
    {713, "Local zero has changed"},
    {714, "The tool offset has changed"},
    {715, "The tool has changed"},
    {716, "The feedrate has been updated"},
    {717, "The feedrate override has been updated"},
    {718, "Update for input line status"},
    {719, "File import complete"},
    {720, "Motion has stopped"},
    {721, "Update for output line status"},
    {722, "Thread cutting pass beginning"},
    {723, "Thread cutting pass ended"},
    {724, "Update for spindle speed"},
    {725, "Progress update"},
    {726, "Update of requested spindle speed"},
    {727, "End of automatic tool change sequence"},
    {728, "End of tool length sensing for current tool"},
    {729, "End of tool length sensing for all tools"},
    {730, "End of post-scan operations"},
    {731, "End of point move"},
    {732, "Start of automatic tool change."},
    {733, "Program start requested"},
    {734, "End of digitization"},
    {735, "The firmware download has completed."},
    {736, "Seek input line completed"},
    {737, "Begin command"},
    {738, "Contoller status update"},
    {800, "Results"},
    {900, "Preview message"},
    {901, "Line preview"},
    {902, "Arc preview"},
    {903, "Home command encountered"},
    {904, "Program zero has changed"},
    {905, "Local zero has changed"},
    {906, "The tool offset has changed"},
    {907, "The tool has changed"},
    {1000, "An error occurred"},
    {1001, "An error was found in the program"},
    {1002, "The axis specified is not in the plane selected for the arc"},
    {1003, "No vector was specified for the center of the arc in the selected plane"},
    {1004, "The vector to the center defines an invalid arc.  The arc cannot be drawn from the beginning point to the ending point with the center as specified."},
    {1005, "An I, J or K parameter specified in the arc command is not valid for the current arc plane"},
    {1006, "No axis angle found"},
    {1007, "The cancelling motion of cutter compensation is an arc"},
    {1008, "The specified radius is invalid"},
    {1009, "The A (or W) axis can not be specified for an arc"},
    {1010, "The first motion after initiating cutter compensation is an arc."},
    {1011, "The X-Y plane must be selected while cutter compensation is in effect"},
    {1012, "A move to machine coordinates was attempted while tool radius compensation was in effect.  Please cancel tool radius compensation before the move."},
    {1013, "A command was encountered that can not be processed while cutter compensation is in effect."},
    {1014, "The command to sense the length of the tool has been encountered, but Tool Length Sensing has not been set up in the configuration."},
    {1015, "The two axes used by the arc are scaled differently; both axes used by an arc must have the same scaling factor"},
    {1016, "Scaling is not supported for lathes"},
    {1017, "Scaling and incremental positioning mode cannot be used at the same time"},
    {1051, "An attempt was made to compare two sparse positions.  An axis specified in one was unspecified in the other."},
    {1080, "The dwell time specified is greater than the maximum allowable dwell time."},
    {1090, "A call was made to restore state variables when there are none left to restore.  This means there were more attempts to restore the state than there were to save the state."},
    {1091, "There are saved states that were not restored.  This means that there were more calls to save the state than there were to restore the state."},
    {1100, "Subroutines are not allowed when the system isn't previewing G-Code files.  To turn on G-Code file previewing, go to the [cfgperformance] and check \"Preview and Check G-Code Files\"."},
    {1101, "Included files are not allowed when the system isn't previewing G-Code files.  To turn on G-Code file previewing, go to the [cfgperformance] and check \"Preview and Check G-Code Files\"."},
    {1102, "The included file line doesn't have the proper format.  The line must begin with '#', followed by the file path and name.  No additional characters or commands are allowed.  Line numbers (eg. \"N010\") are not allowed."},
    {1200, "Motion commands are not allowed in M-Code macros that are automatically executed on Start or Feed Hold."},
    {1201, "Multiple errors were found in the automatic M-Code macro."},
    {1400, "No program is loaded"},
    {1401, "No boundaries have been identified"},
    {1402, "Unable to open the program file"},
    {1403, "A feedrate move is being attempted and no feedrate has been specified"},
    {1404, "An operation that depends on machine zero being set was attempted.  Machine zero has not yet been set."},
    {1405, "The specified move goes outside of the machine envelope."},
    {1406, "A tool offset was specified that does not match the current tool"},
    {1407, "A motion mode (feedrate or rapid) has not been specified"},
    {1408, "Simultaneous motion on 4 axes is not allowed"},
    {1500, "One or more gouges were detected in the tool path adjusted for the radius of the tool."},
    {1501, "Cutter compensation is being applied and the system is unable to resolve to compensated path."},
    {1502, "Cutter compensation is being applied and the system was unable to resolve the compensated path.  Please try increasing the compensation join tolerance."},
    {1503, "Cutter compensation is being applied to a closed shape that could not be resolved"},
    {1504, "While applying cutter compensation, an imperfectly closed shape was encountered that was retraced in the opposite direction (to do this requires a change in offset direction)"},
    {1505, "When cutter compensation is being applied, the move leading up to a closed shape must be tangent to the first move of the closed shape."},
    {1506, "Cutter compensation is being applied to a section that contains many overlapping and crossing paths.  The system was unable to determine an appropriate tool path."},
    {1520, "The feedrate is higher than the Start/Stop Feedrate, so the Start/Stop Feedrate will be used."},
    {1521, "The linear feedrate cannot be converted to a rotational feedrate since the Z program coordinate is at the center of rotation."},
    {1600, "The following required file was not found: %s"},
    {1601, "The included file was not found"},
    {1700, "An invalid input line number was specified"},
    {1701, "The input line specified is not a 'control' type line"},
    {1702, "The I/O Expansion Board is required to use this input line number"},
    {1750, "The touch probe retracted to the border of the scanning envelope without releasing the probe switch.  The scan will end here."},
    {1800, "Threading cannot be performed while in relative positioning mode (G91)"},
    {1801, "The amount of taper (I) specified is out of range.  The maximum allowable angle for taper is +/- 30 degrees.  The taper value specified, for the length of the thread, exceeds this limit."},
    {1802, "The taper (I) value must be negative for external threads, and positive for internal threads."},
    {1850, "The peck depth specified for the canned cycle cannot be zero."},
    {1900, "[programname] cannot connect to the Signal Generator.  The program will be set to Offline mode.\n"
           "\n"
           "Before you try connecting again please do the following:\n"
           "\n"
           "  - Make sure the Signal Generator has power.\n"
           "  - Check the cable connection between your computer and the Signal Generator.\n"
           "  - Reset the Signal Generator by turning it off, then back on.\n"
           "  - Check your Signal Generator Model setting on the Controller panel of the Configuration dialog box.  This setting must match your Signal Generator model (Pulsar or Quasar).\n"
           "\n"
           "Choose Online from the Controller menu to try going online again."},
    {1901, "[programname] lost it's connection to the Signal Generator.  The program will be set to Offline mode.\n"
           "\n"
           RECONNECT_ADVICE},
    {2000, "[Limit switch error]"},
    {2001, "[programname] timed out waiting for a response from the Signal Generator.  The program will be set to Offline mode.\n"
           "\n"
           RECONNECT_ADVICE},
    {2002, "[Home switch not defined]"},
    {2003, "[programname] received bad data from the Signal Generator.  The program will be set to Offline mode.\n"
           "\n"
           RECONNECT_ADVICE},
    {2004, "[Feedrate set to zero]"},
    {2005, "[programname] stopped homing because the maximum homing distance has been exceeded.\n"
           "\n"
           "Please verify that home switches are mounted in the proper locations and are wired correctly.  Also verify that the Axis Lengths are correct in the [cfgmechanics]."},
    {2007, "[Spindle RPM invalid for current threading operation]"},
    {2010, "At the current spindle speed, ramping information cannot be calculated for the current threading command.  Please change the spindle speed before continuing."},
    {2011, "Spindle speed cannot be negative"},
    {2012, "Feed hold input line tripped before motion"},
    {2013, "[programname] stopped tool length sensing because the Z axis sensing limit has been reached.\n"
           "\n"
           "Please verify your settings in the [cfgsensetool]."},
    {2014, "Safety interlock error"},
    {2015, "For the current command, the machine tool reached the end of the move without activating the sensor."},
    {2016, "An output file for a scan could not be opened/created.  Please check the file name and location."},
    {2017, "The home switch is already tripped.  The machine must be off the switch before homing can begin."},
    {2018, "An input line with the function 'Start G-Code' is tripped."},
    {2019, "The switch used for zeroing is already tripped.  Either the switch is mechanically tripped, or the wiring does not match the configuration setting for the input line (normally open vs. normally closed)."},
    {2020, "A Safety or Feed Hold switch was tripped while the system was idle.  You will need to turn on any devices that were automatically turned off."},
    {2021, "The device cannot be turned on because a Safety or Feed Hold switch is tripped."},
    {3000, "Program parse error"},
    {8000, "Messages that are posted by the GUI for the GUI"},
    {9998, "An unknown error occurred.  A log file has been saved on your hard disk.  Please contact technical support for assistance.  If the program is unresponsive, press Ctrl-Alt-Del to access the task manager."},
    {9999, "No error occurred"},
};
// clang-format on

#undef RECONNECT_ADVICE

} // namespace

const char* GetMessageText(unsigned int id)
{
    const auto* row =
        std::lower_bound(std::begin(MESSAGE_TEXTS), std::end(MESSAGE_TEXTS), id,
                         [](const FMessageText& text, unsigned int key) { return text.uID < key; });
    if (row == std::end(MESSAGE_TEXTS) || row->uID != id)
    {
        return "";
    }
    return row->szText;
}

std::span<const FMessageText> GetMessageTexts()
{
    return MESSAGE_TEXTS;
}
