/*
 * Keeps the fixed table that turns a message or command identifier into its English text, and
 * answers queries on it. GetMessageText finds one text by binary search, while GetMessageTexts
 * hands out the whole table as a read-only view. Identifiers from FMessageId and FCommand sit in
 * one sequence sorted by number, whichever class names them, so the blocks of the two classes
 * alternate. A new row must go where its number belongs, or the search can miss that row and
 * others around it. Neither function changes any state, so they need no setup call and can be
 * called in any order.
 */
#include "tarvex/messages/MessageTexts.h"

#include "tarvex/commands/Command.h"
#include "tarvex/messages/MessageIds.h"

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
    {FMessageId::INTERPRET_LINE, "Interpret line"},
    {FMessageId::LOAD_PROGRAM, "Load program file"},
    {FMessageId::START, "Start"},
    {FMessageId::UNLOAD, "Unload program"},
    {FMessageId::STOP_RUN, "Stop"},
    {FMessageId::DISPLAY, "Display"},
    {FMessageId::HOME, "Home"},
    {FMessageId::JOG_START, "Jog start"},
    {FMessageId::JOG_STOP, "Jog stop"},
    {FMessageId::SET_OUTPUT_LINES, "Set output lines"},
    {FMessageId::INITIALIZE, "Initialize"},
    {FMessageId::FASTER, "Faster"},
    {FMessageId::SLOWER, "Slower"},
    {FMessageId::SAFE_MOVE, "Move to position"},
    {FMessageId::COMMAND_SET_PROCESSED, "Command set processed"},
    {FMessageId::GO_ONLINE, "Go online"},
    {FMessageId::GO_OFFLINE, "Go offline"},
    {FMessageId::CONFIGURE_CONTROLLER, "Configure the controller"},
    {FMessageId::SCAN, "Scan the file"},
    {FMessageId::CONFIGURE_SYSTEM, "Configure the system"},
    {FMessageId::CONTEXT_RESTORED, "The context has been restored"},
    {FMessageId::SET_COORDINATES, "Set the coordinates to the supplied values"},
    {FMessageId::RELOAD, "Reload current program"},
    {FMessageId::CANCEL_LOAD, "Cancel the load in progress"},
    {FMessageId::SET_FEEDRATE_OVERRIDE, "Set the feedrate override percentage"},
    {FMessageId::GET_INPUT_LINES, "Get the state of the input lines"},
    {FMessageId::IMPORT_FILE, "Import DXF file"},
    {FMessageId::POST_MESSAGE, "Post message"},
    {FMessageId::GET_SPINDLE_SPEED, "Get the spindle speed"},
    {FMessageId::SPINDLE_MONITORING_ON, "Set spindle monitoring on"},
    {FMessageId::SPINDLE_MONITORING_OFF, "Set spindle monitoring off"},
    {FMessageId::PRIORITY_MESSAGE, "There is a new priority message to process"},
    {FMessageId::START_DIGITIZING, "Start digitizing"},
    {FMessageId::SET_SPINDLE_SPEED, "Set spindle speed"},
    {FMessageId::IMPLEMENT_STALL, "Implement stall"},
    {FMessageId::SENSE_TOOL_LENGTH, "Sense tool length"},
    {FMessageId::EXECUTE_POST_SCAN_OPS, "Execute post scan operations"},
    {FMessageId::IDLE, "Idle"},
    {FMessageId::HEAD_START, "Start moving head up or down"},
    {FMessageId::HEAD_STOP, "Stop moving head"},
    {FMessageId::DOWNLOAD_FIRMWARE, "Download firmware"},
    {FMessageId::END_DIGITIZING, "End digitizing"},
    {FMessageId::SEEK_INPUT, "Seek an input line"},
    {FMessageId::SET_SIMULATION, "Set simulation on/off"},
    {FMessageId::EEPROM_UPDATE, "Update eeprom"},
    {FMessageId::SET_USB_DATA_RATE, "Set usb data rate"},
    {FCommand::ID_COMMAND, "Command"},
    {FCommand::ID_ANALOG, "Analog command"},
    {FCommand::ID_ARC, "Arc command"},
    {FCommand::ID_DWELL, "Dwell command"},
    {FCommand::ID_ENCODER, "Encoder command"},
    {FCommand::ID_FEEDRATE, "Feedrate command"},
    {FCommand::ID_FIXTURE_OFFSET, "Select fixture offset"},
    {FCommand::ID_SEEK_HOME, "Seek home command"},
    {FCommand::ID_INPUT_WAIT, "Input wait command"},
    {FCommand::ID_LINE, "Line command"},
    {FCommand::ID_LOCAL_COORD, "Local coordinates command"},
    {FCommand::ID_OUTPUT_LINE, "Output line command"},
    {FCommand::ID_PAUSE, "Pause command"},
    {FCommand::ID_PLANE_SELECT, "Plane select command"},
    {FCommand::ID_POSITION_MODE, "Position mode command"},
    {FCommand::ID_RESET_PROGRAM, "Reset program command"},
    {FCommand::ID_RETURN_POSITION, "Return position command"},
    {FCommand::ID_SET_ZERO, "Set zero command"},
    {FCommand::ID_TOOL_CHANGE, "Tool change command"},
    {FCommand::ID_TOOL_COMPENSATION, "Tool compensation command"},
    {FCommand::ID_TOOL_OFFSET, "Tool offset command"},
    {FCommand::ID_UNITS, "Units command"},
    {FCommand::ID_MOVE_MODE, "The current move mode"},
    {FCommand::ID_SAFE_MOVE, "Safe move"},
    {FCommand::ID_END_OF_COMMAND, "End of command"},
    {FCommand::ID_PROGRAM_COMPLETE, "End of program"},
    {FCommand::ID_RETURN, "Return command"},
    {FCommand::ID_DRILL, "Drill canned cycle command"},
    {FCommand::ID_TOOL_RADIUS_OFFSET, "Tool radius compensation"},
    {FCommand::ID_CANCEL_TOOL_RADIUS, "Cancel tool radius compensation"},
    {FCommand::ID_THREAD, "Thread command"},
    {FCommand::ID_THREAD_INITIATE, "Initiate threading"},
    {FCommand::ID_THREAD_TERMINATE, "Terminate threading"},
    {FCommand::ID_SPINDLE_SPEED, "Spindle speed command"},
    {FCommand::ID_MODE_SETTINGS, "Push (or pop) mode settings"},
    {FCommand::ID_MOVE_TO_MACHINE, "Move to machine coordinates"},
    {FCommand::ID_FORCE_RAMPDOWN, "Force rampdown"},
    {FCommand::ID_ENABLE_FEEDRATE_OVERRIDE, "Enable/disable feedrate override"},
    {FCommand::ID_END_TOOL_CHANGE, "End of automatic tool change sequence"},
    {FCommand::ID_END_SENSE_TOOL, "End of tool length sensing for the current tool"},
    {FCommand::ID_END_SENSE_ALL_TOOLS, "End of tool length sensing for all tools"},
    {FCommand::ID_SENSE, "Axis location sensing command"},
    {FCommand::ID_PLACE_HOLDER, "Place holder command"},
    {FCommand::ID_TOOL_LENGTH_SENSING, "Tool length sensing command"},
    {FCommand::ID_END_POST_SCAN, "End of post-scan operations"},
    {FCommand::ID_END_POINT_MOVE, "End of point move"},
    {FCommand::ID_START_OF_SEQUENCE, "Start of sequence"},
    {FCommand::ID_SLEEP, "Sleep command"},
    {FCommand::ID_CHANGE_CONFIG, "Change configuration"},
    {FCommand::ID_INPUT_SEEK, "Seek input switch"},
    {FCommand::ID_SCALE, "Scale all motion"},
    {FMessageId::COMMANDS_READY, "Commands ready"},
    {FMessageId::QUEUE_FULL, "The command queue is full"},
    {FMessageId::QUEUE_DRAINED, "The command queue can accept more commands"},
    {FMessageId::CONTINUE, "Continue processing"},
    {FMessageId::CONTROLLER_READY, "Controller ready"},
    {FMessageId::PRE_INIT_COMPLETE, "The pre-initialization phase is complete"},
    {FMessageId::POST_INIT_COMPLETE, "The post-initialization phase is complete"},
    {FMessageId::INIT_ERROR, "An initialization error occurred"},
    {FMessageId::RESPONSE_RECEIVED, "A response was received"},
    {FMessageId::CONTROLLER_OFFLINE, "Conroller is offline"},
    {FMessageId::STOP, "A move in progress was stopped"},
    {FMessageId::COMMAND, "The supplied command set is ready for processing"},
    {FMessageId::RESTART, "The move has been restarted"},
    {FMessageId::FEEDRATE_OVERRIDE_REQUESTED, "Feedrate override requested"},
    {FMessageId::FEEDRATE_OVERRIDE_COMPLETE, "Feedrate override complete"},
    {FMessageId::PROGRAM_DONE, "Program done"},
    {FMessageId::PROGRAM_PAUSE, "Program pause"},
    {FMessageId::CHANGE_TOOL, "Please change to tool %s."},
    {FMessageId::REMOVE_TOOL, "Please remove the current tool (no tool was specified)."},
    {FMessageId::AT_TRAVEL_LIMIT, "The machine is at its limit of travel in that direction."},
    {FMessageId::UPDATE, "Update message"},
    {FMessageId::UPDATE_POSITION, "Update position"},
    {FMessageId::UPDATE_MOTION_MODE, "Updating the motion mode"},
    {FMessageId::UPDATE_PROGRAM_LINE, "Program line to be executed"},
    {FMessageId::UPDATE_PROGRAM_LOADED, "The program is loaded"},
    {FMessageId::UPDATE_SEQUENCE_COMPLETE, "The sequence of commands has been executed"},
    {FMessageId::UPDATE_PROGRAM_COMPLETE, "The program has been executed"},
    {FMessageId::UPDATE_HOMING_COMPLETE, "Homing is complete"},
    {FMessageId::UPDATE_SCAN_COMPLETE, "The scan is complete"},
    {FMessageId::UPDATE_PAUSED, "The system has paused"},
    {FMessageId::UPDATE_PROGRAM_ZERO, "Program zero has changed"},
    {FMessageId::UPDATE_LOCAL_ZERO, "Local zero has changed"},
    {FMessageId::UPDATE_TOOL_OFFSET, "The tool offset has changed"},
    {FMessageId::UPDATE_TOOL, "The tool has changed"},
    {FMessageId::UPDATE_FEEDRATE, "The feedrate has been updated"},
    {FMessageId::UPDATE_FEEDRATE_OVERRIDE, "The feedrate override has been updated"},
    {FMessageId::UPDATE_INPUT_LINES, "Update for input line status"},
    {FMessageId::UPDATE_IMPORT_COMPLETE, "File import complete"},
    {FMessageId::UPDATE_MOTION_STOPPED, "Motion has stopped"},
    {FMessageId::UPDATE_OUTPUT_LINES, "Update for output line status"},
    {FMessageId::UPDATE_THREAD_PASS_BEGIN, "Thread cutting pass beginning"},
    {FMessageId::UPDATE_THREAD_PASS_END, "Thread cutting pass ended"},
    {FMessageId::UPDATE_SPINDLE_SPEED, "Update for spindle speed"},
    {FMessageId::UPDATE_PROGRESS, "Progress update"},
    {FMessageId::UPDATE_REQ_SPINDLE_SPEED, "Update of requested spindle speed"},
    {FMessageId::UPDATE_END_TOOL_CHANGE, "End of automatic tool change sequence"},
    {FMessageId::UPDATE_END_SENSE_TOOL, "End of tool length sensing for current tool"},
    {FMessageId::UPDATE_END_SENSE_ALL_TOOLS, "End of tool length sensing for all tools"},
    {FMessageId::UPDATE_END_POST_SCAN, "End of post-scan operations"},
    {FMessageId::UPDATE_END_POINT_MOVE, "End of point move"},
    {FMessageId::UPDATE_START_TOOL_CHANGE, "Start of automatic tool change."},
    {FMessageId::UPDATE_START_REQUEST, "Program start requested"},
    {FMessageId::UPDATE_END_DIGITIZING, "End of digitization"},
    {FMessageId::UPDATE_FIRMWARE_DOWNLOADED, "The firmware download has completed."},
    {FMessageId::UPDATE_SEEK_INPUT_COMPLETE, "Seek input line completed"},
    {FMessageId::UPDATE_BEGIN_COMMAND, "Begin command"},
    {FMessageId::UPDATE_CONTROLLER_STATUS, "Contoller status update"},
    {FMessageId::RESULT, "Results"},
    {FMessageId::PREVIEW, "Preview message"},
    {FMessageId::PREVIEW_LINE, "Line preview"},
    {FMessageId::PREVIEW_ARC, "Arc preview"},
    {FMessageId::PREVIEW_HOME, "Home command encountered"},
    {FMessageId::PREVIEW_PROGRAM_ZERO, "Program zero has changed"},
    {FMessageId::PREVIEW_LOCAL_ZERO, "Local zero has changed"},
    {FMessageId::PREVIEW_TOOL_OFFSET, "The tool offset has changed"},
    {FMessageId::PREVIEW_TOOL, "The tool has changed"},
    {FMessageId::ERROR, "An error occurred"},
    {FMessageId::ERR_PROGRAM, "An error was found in the program"},
    {FMessageId::ERR_AXIS_NOT_IN_PLANE, "The axis specified is not in the plane selected for the arc"},
    {FMessageId::ERR_NO_CENTER_VECTOR, "No vector was specified for the center of the arc in the selected plane"},
    {FMessageId::ERR_INVALID_ARC, "The vector to the center defines an invalid arc.  The arc cannot be drawn from the beginning point to the ending point with the center as specified."},
    {FMessageId::ERR_VECTOR_NOT_IN_PLANE, "An I, J or K parameter specified in the arc command is not valid for the current arc plane"},
    {FMessageId::ERR_NO_AXIS_ANGLE, "No axis angle found"},
    {FMessageId::ERR_ARC_CANCELS_COMP, "The cancelling motion of cutter compensation is an arc"},
    {FMessageId::ERR_INVALID_RADIUS, "The specified radius is invalid"},
    {FMessageId::ERR_FOURTH_AXIS_IN_ARC, "The A (or W) axis can not be specified for an arc"},
    {FMessageId::ERR_ARC_STARTS_COMP, "The first motion after initiating cutter compensation is an arc."},
    {FMessageId::ERR_PLANE_WITH_COMP, "The X-Y plane must be selected while cutter compensation is in effect"},
    {FMessageId::ERR_MACHINE_MOVE_WITH_COMP, "A move to machine coordinates was attempted while tool radius compensation was in effect.  Please cancel tool radius compensation before the move."},
    {FMessageId::ERR_NOT_WITH_COMP, "A command was encountered that can not be processed while cutter compensation is in effect."},
    {FMessageId::ERR_SENSING_NOT_SET_UP, "The command to sense the length of the tool has been encountered, but Tool Length Sensing has not been set up in the configuration."},
    {FMessageId::ERR_ARC_SCALED_UNEVENLY, "The two axes used by the arc are scaled differently; both axes used by an arc must have the same scaling factor"},
    {FMessageId::ERR_SCALE_ON_LATHE, "Scaling is not supported for lathes"},
    {FMessageId::ERR_SCALE_AND_RELATIVE, "Scaling and incremental positioning mode cannot be used at the same time"},
    {FMessageId::ERR_SPARSE_AXIS_MISMATCH, "An attempt was made to compare two sparse positions.  An axis specified in one was unspecified in the other."},
    {FMessageId::ERR_DWELL_TOO_LONG, "The dwell time specified is greater than the maximum allowable dwell time."},
    {FMessageId::ERR_NO_SAVED_SETTINGS, "A call was made to restore state variables when there are none left to restore.  This means there were more attempts to restore the state than there were to save the state."},
    {FMessageId::ERR_SETTINGS_NOT_RESTORED, "There are saved states that were not restored.  This means that there were more calls to save the state than there were to restore the state."},
    {FMessageId::ERR_SUBROUTINE_NEEDS_PREVIEW, "Subroutines are not allowed when the system isn't previewing G-Code files.  To turn on G-Code file previewing, go to the [cfgperformance] and check \"Preview and Check G-Code Files\"."},
    {FMessageId::ERR_INCLUDE_NEEDS_PREVIEW, "Included files are not allowed when the system isn't previewing G-Code files.  To turn on G-Code file previewing, go to the [cfgperformance] and check \"Preview and Check G-Code Files\"."},
    {FMessageId::ERR_INCLUDE_FORMAT, "The included file line doesn't have the proper format.  The line must begin with '#', followed by the file path and name.  No additional characters or commands are allowed.  Line numbers (eg. \"N010\") are not allowed."},
    {FMessageId::ERR_MOTION_IN_AUTO_MACRO, "Motion commands are not allowed in M-Code macros that are automatically executed on Start or Feed Hold."},
    {FMessageId::ERR_AUTO_MACRO_ERRORS, "Multiple errors were found in the automatic M-Code macro."},
    {FMessageId::ERR_NO_PROGRAM, "No program is loaded"},
    {FMessageId::ERR_NO_BOUNDARIES, "No boundaries have been identified"},
    {FMessageId::ERR_PROGRAM_NOT_OPENED, "Unable to open the program file"},
    {FMessageId::ERR_NO_FEEDRATE, "A feedrate move is being attempted and no feedrate has been specified"},
    {FMessageId::ERR_NO_MACHINE_ZERO, "An operation that depends on machine zero being set was attempted.  Machine zero has not yet been set."},
    {FMessageId::ERR_OUTSIDE_ENVELOPE, "The specified move goes outside of the machine envelope."},
    {FMessageId::ERR_TOOL_MISMATCH, "A tool offset was specified that does not match the current tool"},
    {FMessageId::ERR_NO_MOTION_MODE, "A motion mode (feedrate or rapid) has not been specified"},
    {FMessageId::ERR_FOUR_AXIS_MOTION, "Simultaneous motion on 4 axes is not allowed"},
    {FMessageId::ERR_GOUGE, "One or more gouges were detected in the tool path adjusted for the radius of the tool."},
    {FMessageId::ERR_COMP_UNRESOLVED, "Cutter compensation is being applied and the system is unable to resolve to compensated path."},
    {FMessageId::ERR_COMP_JOIN_TOLERANCE, "Cutter compensation is being applied and the system was unable to resolve the compensated path.  Please try increasing the compensation join tolerance."},
    {FMessageId::ERR_COMP_CLOSED_SHAPE, "Cutter compensation is being applied to a closed shape that could not be resolved"},
    {FMessageId::ERR_COMP_RETRACED_SHAPE, "While applying cutter compensation, an imperfectly closed shape was encountered that was retraced in the opposite direction (to do this requires a change in offset direction)"},
    {FMessageId::ERR_COMP_LEAD_NOT_TANGENT, "When cutter compensation is being applied, the move leading up to a closed shape must be tangent to the first move of the closed shape."},
    {FMessageId::ERR_COMP_CROSSING_PATHS, "Cutter compensation is being applied to a section that contains many overlapping and crossing paths.  The system was unable to determine an appropriate tool path."},
    {FMessageId::ERR_SEEK_TOO_FAST, "The feedrate is higher than the Start/Stop Feedrate, so the Start/Stop Feedrate will be used."},
    {FMessageId::ERR_SEEK_AT_ROTARY_CENTRE, "The linear feedrate cannot be converted to a rotational feedrate since the Z program coordinate is at the center of rotation."},
    {FMessageId::ERR_REQUIRED_FILE_MISSING, "The following required file was not found: %s"},
    {FMessageId::ERR_INCLUDE_MISSING, "The included file was not found"},
    {FMessageId::ERR_INPUT_NUMBER, "An invalid input line number was specified"},
    {FMessageId::ERR_INPUT_NOT_CONTROL, "The input line specified is not a 'control' type line"},
    {FMessageId::ERR_INPUT_NEEDS_BOARD, "The I/O Expansion Board is required to use this input line number"},
    {FMessageId::ERR_PROBE_AT_BORDER, "The touch probe retracted to the border of the scanning envelope without releasing the probe switch.  The scan will end here."},
    {FMessageId::ERR_THREAD_RELATIVE, "Threading cannot be performed while in relative positioning mode (G91)"},
    {FMessageId::ERR_TAPER_RANGE, "The amount of taper (I) specified is out of range.  The maximum allowable angle for taper is +/- 30 degrees.  The taper value specified, for the length of the thread, exceeds this limit."},
    {FMessageId::ERR_TAPER_SIGN, "The taper (I) value must be negative for external threads, and positive for internal threads."},
    {FMessageId::ERR_ZERO_PECK, "The peck depth specified for the canned cycle cannot be zero."},
    {FMessageId::ERR_CANNOT_CONNECT, "[programname] cannot connect to the Signal Generator.  The program will be set to Offline mode.\n"
           "\n"
           "Before you try connecting again please do the following:\n"
           "\n"
           "  - Make sure the Signal Generator has power.\n"
           "  - Check the cable connection between your computer and the Signal Generator.\n"
           "  - Reset the Signal Generator by turning it off, then back on.\n"
           "  - Check your Signal Generator Model setting on the Controller panel of the Configuration dialog box.  This setting must match your Signal Generator model (Pulsar or Quasar).\n"
           "\n"
           "Choose Online from the Controller menu to try going online again."},
    {FMessageId::ERR_CONNECTION_LOST, "[programname] lost it's connection to the Signal Generator.  The program will be set to Offline mode.\n"
           "\n"
           RECONNECT_ADVICE},
    {FMessageId::ERR_LIMIT, "[Limit switch error]"},
    {FMessageId::ERR_RESPONSE_TIMEOUT, "[programname] timed out waiting for a response from the Signal Generator.  The program will be set to Offline mode.\n"
           "\n"
           RECONNECT_ADVICE},
    {FMessageId::ERR_HOME_SWITCH_NOT_DEFINED, "[Home switch not defined]"},
    {FMessageId::ERR_BAD_DATA, "[programname] received bad data from the Signal Generator.  The program will be set to Offline mode.\n"
           "\n"
           RECONNECT_ADVICE},
    {FMessageId::ERR_FEEDRATE_ZERO, "[Feedrate set to zero]"},
    {FMessageId::ERR_HOMING_DISTANCE, "[programname] stopped homing because the maximum homing distance has been exceeded.\n"
           "\n"
           "Please verify that home switches are mounted in the proper locations and are wired correctly.  Also verify that the Axis Lengths are correct in the [cfgmechanics]."},
    {FMessageId::ERR_THREAD_RPM, "[Spindle RPM invalid for current threading operation]"},
    {FMessageId::ERR_THREAD_RAMPING, "At the current spindle speed, ramping information cannot be calculated for the current threading command.  Please change the spindle speed before continuing."},
    {FMessageId::ERR_NEGATIVE_SPINDLE_SPEED, "Spindle speed cannot be negative"},
    {FMessageId::ERR_FEED_HOLD, "Feed hold input line tripped before motion"},
    {FMessageId::ERR_SENSING_LIMIT, "[programname] stopped tool length sensing because the Z axis sensing limit has been reached.\n"
           "\n"
           "Please verify your settings in the [cfgsensetool]."},
    {FMessageId::ERR_INTERLOCK, "Safety interlock error"},
    {FMessageId::ERR_SENSOR_NOT_REACHED, "For the current command, the machine tool reached the end of the move without activating the sensor."},
    {FMessageId::ERR_SCAN_FILE, "An output file for a scan could not be opened/created.  Please check the file name and location."},
    {FMessageId::ERR_HOME_SWITCH_TRIPPED, "The home switch is already tripped.  The machine must be off the switch before homing can begin."},
    {FMessageId::ERR_START_INPUT_TRIPPED, "An input line with the function 'Start G-Code' is tripped."},
    {FMessageId::ERR_ZERO_SWITCH_TRIPPED, "The switch used for zeroing is already tripped.  Either the switch is mechanically tripped, or the wiring does not match the configuration setting for the input line (normally open vs. normally closed)."},
    {FMessageId::ERR_SWITCH_TRIPPED_IDLE, "A Safety or Feed Hold switch was tripped while the system was idle.  You will need to turn on any devices that were automatically turned off."},
    {FMessageId::ERR_DEVICE_BLOCKED, "The device cannot be turned on because a Safety or Feed Hold switch is tripped."},
    {FMessageId::ERR_PARSE, "Program parse error"},
    {FMessageId::SELF, "Messages that are posted by the GUI for the GUI"},
    {FMessageId::UNKNOWN_ERROR, "An unknown error occurred.  A log file has been saved on your hard disk.  Please contact technical support for assistance.  If the program is unresponsive, press Ctrl-Alt-Del to access the task manager."},
    {FMessageId::NO_ERROR, "No error occurred"},
};
// clang-format on

#undef RECONNECT_ADVICE

} // namespace

// Returns the text for an identifier, never null. The pointer refers to storage that lasts as long
// as the program, so a caller may keep it and must not free it. The text comes back raw:
// CHANGE_TOOL and ERR_REQUIRED_FILE_MISSING still hold their "%s", and bracketed words such as
// "[programname]" stay as written. Filling them in is left to the caller.
// FMsgErrorFileMissing::GetErrorMessage, for instance, copies the text into a std::string and
// replaces the first "%s" there, which leaves the shared table untouched.
const char* GetMessageText(unsigned int id)
{
    // The search yields the first row whose number is not less than id, which need not be a match.
    // If the rows were numbered 10, 12 and 15, an id of 12 would give row 12, 13 would give row
    // 15, 3 would give row 10, and 16 would give the end. Increasing order is a precondition that
    // the search does not test. If two rows shared a number, the first would be found and the
    // second never reached. The comparison takes the row first and the bare number second, the
    // order in which lower_bound passes them.
    const auto* row =
        std::lower_bound(std::begin(MESSAGE_TEXTS), std::end(MESSAGE_TEXTS), id,
                         [](const FMessageText& text, unsigned int key) { return text.uID < key; });
    // An identifier without a row shows up in two ways. One above the last number leaves row at
    // the end, and one that falls in a gap or before the first number leaves it on the next higher
    // row. Both parts of the test are therefore needed: without the second, an id of 13 among rows
    // 10, 12 and 15 would be given the text of 15. The end must be tested first, because it lies
    // one past the last row and must not be dereferenced; the short-circuit of || then skips the
    // read of uID.
    if (row == std::end(MESSAGE_TEXTS) || row->uID != id)
    {
        // An empty string stands for "no such identifier". Since no row in the table has an empty
        // text, a caller can tell an unknown identifier from a known one by looking at the first
        // character. Returning null here would break callers that build a std::string straight
        // from the result, as FMsgErrorFileMissing::GetErrorMessage does. With the empty string,
        // its search for "%s" finds nothing and it returns an empty message.
        return "";
    }
    // Only an exact match gets here. No text is copied or assembled at this point: the compiler
    // has already joined the adjacent literals of the longer messages, including those that end in
    // RECONNECT_ADVICE, into one string each. Such a text holds its line breaks as "\n"
    // characters, so a caller that shows it must be ready for several lines.
    return row->szText;
}

// Gives access to every row at once, for callers that walk the table instead of asking for one
// identifier. The rows come in increasing order of number, with command and message texts mixed as
// they are in the table, and the texts are as raw as those from GetMessageText. The elements are
// const, so the order on which the binary search depends cannot be disturbed through the view.
std::span<const FMessageText> GetMessageTexts()
{
    // The array converts to a span that takes its length from the array type, so adding or
    // removing a row needs no count to be updated here. The span holds just a pointer and a length
    // and does not own the rows. It stays valid after the return because the table has static
    // storage; a local array returned this way would leave the caller with a dangling view.
    return MESSAGE_TEXTS;
}
