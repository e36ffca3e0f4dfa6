/*
 * Gives the engine's message, update, preview and error numbers their names, and turns a number
 * back into the text of its constant. Senders put a constant into a message they throw, post or
 * notify, and receivers compare against the same constant, so the number is the contract between
 * the threads of the engine. The two halves have to be kept in step by hand: a constant added to
 * the enum also needs its case in Name. Nothing here holds state, and the lookup can run at
 * compile time as well as at run time, from any thread.
 */
#pragma once

// The identifiers of the engine's messages, updates, previews and errors,
// each typed once. A message class takes its identifier from here (its ID),
// the message text table is keyed by these names, and senders and receivers
// compare against them. Command identifiers are FCommand::CommandID.
//
// Header only: the value types and files below the engine use the identifiers
// of their own failures, and no engine symbol is needed for them.
class FMessageId
{
public:
    // The enum is unscoped, so a constant converts to unsigned int by itself and can be compared
    // with a plain message number without a cast. The fixed underlying type lets the enum hold
    // every unsigned int value, which Name depends on when it casts a number that no constant has.
    // Each constant spells out its number, so adding or removing a line never shifts the ones
    // after it. A changed number also has to be followed up in comments elsewhere that quote the
    // bare number, such as 201 or 1403.
    enum Id : unsigned int
    {
        // Requests to the engine.
        INTERPRET_LINE = 1,
        LOAD_PROGRAM = 2,
        START = 3,
        UNLOAD = 4,
        STOP_RUN = 5,
        DISPLAY = 6,
        HOME = 7,
        JOG_START = 8,
        JOG_STOP = 9,
        SET_OUTPUT_LINES = 10,
        INITIALIZE = 11,
        FASTER = 12,
        SLOWER = 13,
        SAFE_MOVE = 14,
        COMMAND_SET_PROCESSED = 15,
        GO_ONLINE = 16,
        GO_OFFLINE = 17,
        CONFIGURE_CONTROLLER = 18,
        SCAN = 19,
        CONFIGURE_SYSTEM = 20,
        // The worker of the geometry thread does not run a pass for 21 as it does for 200 and 203;
        // it notifies its own observers of it instead.
        CONTEXT_RESTORED = 21,
        SET_COORDINATES = 22,
        RELOAD = 23,
        CANCEL_LOAD = 24,
        SET_FEEDRATE_OVERRIDE = 25,
        GET_INPUT_LINES = 26,
        IMPORT_FILE = 27,
        POST_MESSAGE = 28,
        GET_SPINDLE_SPEED = 29,
        SPINDLE_MONITORING_ON = 30,
        SPINDLE_MONITORING_OFF = 31,
        PRIORITY_MESSAGE = 32,
        START_DIGITIZING = 33,
        SET_SPINDLE_SPEED = 34,
        IMPLEMENT_STALL = 35,
        SENSE_TOOL_LENGTH = 36,
        EXECUTE_POST_SCAN_OPS = 37,
        IDLE = 38,
        HEAD_START = 39,
        HEAD_STOP = 40,
        DOWNLOAD_FIRMWARE = 41,
        END_DIGITIZING = 42,
        SEEK_INPUT = 43,
        SET_SIMULATION = 44,
        EEPROM_UPDATE = 45,
        SET_USB_DATA_RATE = 46,

        // The command queue between the generator and the geometry thread.
        COMMANDS_READY = 200,
        // Thrown by AddCommandSet of the geometry thread after the set has been queued, so the
        // producer must pause but must not send that set again, or it would run twice. With the
        // default mark of 5000, the call that brings the queue to 5000 sets stores its set and
        // then throws.
        QUEUE_FULL = 201,
        // Notified after a refusal, once the queue has drained to the low-water mark; a queue that
        // was never refused sends none. With the default marks a producer stopped at 5000 sets
        // hears this at 100. With a high-water mark of 10 the low one becomes 5, so it hears this
        // at 5.
        QUEUE_DRAINED = 202,
        // Stands for the controller's 202 inside the geometry thread: Update turns that 202 into
        // 203 for the worker, and the worker's handling of it makes the thread ready again and
        // runs a pass. It has a number of its own because 202 is also what the geometry thread
        // sends to its own producer.
        CONTINUE = 203,

        // The controller.
        CONTROLLER_READY = 300,
        PRE_INIT_COMPLETE = 301,
        POST_INIT_COMPLETE = 302,
        INIT_ERROR = 303,
        RESPONSE_RECEIVED = 304,
        CONTROLLER_OFFLINE = 305,

        // Motion.
        STOP = 400,
        COMMAND = 401,
        RESTART = 402,
        FEEDRATE_OVERRIDE_REQUESTED = 403,
        FEEDRATE_OVERRIDE_COMPLETE = 404,
        // The interpreter throws this from GetNextCommandSet once the program has been read to its
        // end, and returns null on later calls. Like 201 it is thrown although nothing failed, so
        // code that catches engine messages has to look at the identifier before it treats one as
        // an error.
        PROGRAM_DONE = 500,
        PROGRAM_PAUSE = 501,

        // Prompts to the operator.
        CHANGE_TOOL = 600,
        REMOVE_TOOL = 601,
        AT_TRAVEL_LIMIT = 602,

        // Updates: UPDATE is the message, the others its update identifiers.
        UPDATE = 700,
        // A position update carries two numbers: 700 as its message identifier and 701 as its
        // update identifier. A receiver that compares the message identifier with 701 would
        // therefore miss it.
        UPDATE_POSITION = 701,
        UPDATE_MOTION_MODE = 702,
        // The numbers jump from 702 to 705. No constant has 703 or 704, so Name returns null for
        // them.
        UPDATE_PROGRAM_LINE = 705,
        UPDATE_PROGRAM_LOADED = 706,
        UPDATE_SEQUENCE_COMPLETE = 707,
        UPDATE_PROGRAM_COMPLETE = 708,
        UPDATE_HOMING_COMPLETE = 709,
        UPDATE_SCAN_COMPLETE = 710,
        UPDATE_PAUSED = 711,
        UPDATE_PROGRAM_ZERO = 712,
        UPDATE_LOCAL_ZERO = 713,
        UPDATE_TOOL_OFFSET = 714,
        UPDATE_TOOL = 715,
        UPDATE_FEEDRATE = 716,
        UPDATE_FEEDRATE_OVERRIDE = 717,
        UPDATE_INPUT_LINES = 718,
        UPDATE_IMPORT_COMPLETE = 719,
        UPDATE_MOTION_STOPPED = 720,
        UPDATE_OUTPUT_LINES = 721,
        UPDATE_THREAD_PASS_BEGIN = 722,
        UPDATE_THREAD_PASS_END = 723,
        UPDATE_SPINDLE_SPEED = 724,
        UPDATE_PROGRESS = 725,
        UPDATE_REQ_SPINDLE_SPEED = 726,
        UPDATE_END_TOOL_CHANGE = 727,
        UPDATE_END_SENSE_TOOL = 728,
        UPDATE_END_SENSE_ALL_TOOLS = 729,
        UPDATE_END_POST_SCAN = 730,
        UPDATE_END_POINT_MOVE = 731,
        UPDATE_START_TOOL_CHANGE = 732,
        UPDATE_START_REQUEST = 733,
        UPDATE_END_DIGITIZING = 734,
        UPDATE_FIRMWARE_DOWNLOADED = 735,
        UPDATE_SEEK_INPUT_COMPLETE = 736,
        UPDATE_BEGIN_COMMAND = 737,
        UPDATE_CONTROLLER_STATUS = 738,
        RESULT = 800,

        // Previews: PREVIEW is the message, the others its preview identifiers.
        PREVIEW = 900,
        // Previews are built like updates: a previewed line is message 900 with preview identifier
        // 901.
        PREVIEW_LINE = 901,
        PREVIEW_ARC = 902,
        PREVIEW_HOME = 903,
        PREVIEW_PROGRAM_ZERO = 904,
        PREVIEW_LOCAL_ZERO = 905,
        PREVIEW_TOOL_OFFSET = 906,
        PREVIEW_TOOL = 907,
        // The number lies far outside the 900 block of the other previews and above every error
        // number. A test such as "900 to 999 is a preview" would miss it, and "1000 and up is an
        // error" would wrongly take it in, so compare with the constant itself.
        PREVIEW_MESSAGE_LIST = 12345,

        // Errors: ERROR is the message, ERR_PROGRAM the program error, the others error identifiers.
        ERROR = 1000,
        ERR_PROGRAM = 1001,
        ERR_AXIS_NOT_IN_PLANE = 1002,
        ERR_NO_CENTER_VECTOR = 1003,
        ERR_INVALID_ARC = 1004,
        ERR_VECTOR_NOT_IN_PLANE = 1005,
        ERR_NO_AXIS_ANGLE = 1006,
        ERR_ARC_CANCELS_COMP = 1007,
        ERR_INVALID_RADIUS = 1008,
        ERR_FOURTH_AXIS_IN_ARC = 1009,
        ERR_ARC_STARTS_COMP = 1010,
        ERR_PLANE_WITH_COMP = 1011,
        ERR_MACHINE_MOVE_WITH_COMP = 1012,
        ERR_NOT_WITH_COMP = 1013,
        ERR_SENSING_NOT_SET_UP = 1014,
        ERR_ARC_SCALED_UNEVENLY = 1015,
        ERR_SCALE_ON_LATHE = 1016,
        ERR_SCALE_AND_RELATIVE = 1017,
        ERR_SPARSE_AXIS_MISMATCH = 1051,
        ERR_DWELL_TOO_LONG = 1080,
        ERR_NO_SAVED_SETTINGS = 1090,
        ERR_SETTINGS_NOT_RESTORED = 1091,
        ERR_SUBROUTINE_NEEDS_PREVIEW = 1100,
        ERR_INCLUDE_NEEDS_PREVIEW = 1101,
        ERR_INCLUDE_FORMAT = 1102,
        ERR_MOTION_IN_AUTO_MACRO = 1200,
        ERR_AUTO_MACRO_ERRORS = 1201,
        ERR_NO_PROGRAM = 1400,
        ERR_NO_BOUNDARIES = 1401,
        ERR_PROGRAM_NOT_OPENED = 1402,
        // Thrown by the feedrate getters of FModeSettings while the stored feedrate is negative,
        // which is its starting value of -1.0. A feedrate of 0.0 counts as given and does not
        // raise it.
        ERR_NO_FEEDRATE = 1403,
        ERR_NO_MACHINE_ZERO = 1404,
        ERR_OUTSIDE_ENVELOPE = 1405,
        ERR_TOOL_MISMATCH = 1406,
        ERR_NO_MOTION_MODE = 1407,
        ERR_FOUR_AXIS_MOTION = 1408,
        ERR_GOUGE = 1500,
        ERR_COMP_UNRESOLVED = 1501,
        ERR_COMP_JOIN_TOLERANCE = 1502,
        ERR_COMP_CLOSED_SHAPE = 1503,
        ERR_COMP_RETRACED_SHAPE = 1504,
        ERR_COMP_LEAD_NOT_TANGENT = 1505,
        ERR_COMP_CROSSING_PATHS = 1506,
        ERR_SEEK_TOO_FAST = 1520,
        ERR_SEEK_AT_ROTARY_CENTRE = 1521,
        // Not only for data files: FInterpreterFactory::MakeInterpreter also raises it when it
        // can't supply an interpreter of the requested name, with the missing plug-in described in
        // place of a file name.
        ERR_REQUIRED_FILE_MISSING = 1600,
        ERR_INCLUDE_MISSING = 1601,
        ERR_INPUT_NUMBER = 1700,
        ERR_INPUT_NOT_CONTROL = 1701,
        ERR_INPUT_NEEDS_BOARD = 1702,
        ERR_PROBE_AT_BORDER = 1750,
        ERR_THREAD_RELATIVE = 1800,
        ERR_TAPER_RANGE = 1801,
        ERR_TAPER_SIGN = 1802,
        ERR_ZERO_PECK = 1850,
        ERR_CANNOT_CONNECT = 1900,
        ERR_CONNECTION_LOST = 1901,
        ERR_LIMIT = 2000,
        ERR_RESPONSE_TIMEOUT = 2001,
        ERR_HOME_SWITCH_NOT_DEFINED = 2002,
        ERR_BAD_DATA = 2003,
        ERR_FEEDRATE_ZERO = 2004,
        ERR_HOMING_DISTANCE = 2005,
        // This block has holes: 2006, 2008 and 2009 belong to no constant. Don't loop over a range
        // of numbers and expect each one to have a name.
        ERR_THREAD_RPM = 2007,
        ERR_THREAD_RAMPING = 2010,
        ERR_NEGATIVE_SPINDLE_SPEED = 2011,
        ERR_FEED_HOLD = 2012,
        ERR_SENSING_LIMIT = 2013,
        ERR_INTERLOCK = 2014,
        ERR_SENSOR_NOT_REACHED = 2015,
        ERR_SCAN_FILE = 2016,
        ERR_HOME_SWITCH_TRIPPED = 2017,
        ERR_START_INPUT_TRIPPED = 2018,
        ERR_ZERO_SWITCH_TRIPPED = 2019,
        ERR_SWITCH_TRIPPED_IDLE = 2020,
        ERR_DEVICE_BLOCKED = 2021,
        ERR_PARSE = 3000,

        // Failures of the value types and files (no text: the engine reports them as internal checks).
        ERR_AXIS_NOT_PRESENT = 5001,
        // Although these failures have no entry in the message text table, they do have a case in
        // Name, so 5101 can still be shown as "ERR_LINE_OUT_OF_RANGE".
        ERR_LINE_OUT_OF_RANGE = 5101,
        ERR_LINE_COUNT_MISMATCH = 5102,
        ERR_FILE_READ_ONLY = 5300,
        ERR_FILE_MISSING = 5301,
        ERR_FILE_LOCKED = 5302,
        SELF = 8000,
        UNKNOWN_ERROR = 9998,
        // The value for "no error" is 9999 and not 0, so an identifier can't be tested as true or
        // false to find out whether something failed; compare it with this constant. Zero is not
        // the number of any constant.
        NO_ERROR = 9999,
    };

    // The constant's name ("QUEUE_FULL" for 201); null for a number that no
    // constant names, so a caller can fall back to the number.
    static constexpr const char* Name(unsigned int id);
};

// The number is cast to Id and matched by value: 201 gives "QUEUE_FULL", while 703 matches no case
// and falls through to the null at the end. The cast matters beyond the types, because compilers
// can report a forgotten constant only when the switch is over the enum itself; over a plain
// unsigned int that check would be lost. Being constexpr, the function is implicitly inline, so
// its body can stay in a header that many source files include.
constexpr const char* FMessageId::Name(unsigned int id)
{
    // No default: the compiler reports a constant left out of this switch.
    switch (static_cast<Id>(id))
    {
    // clang-format off
    case INTERPRET_LINE: return "INTERPRET_LINE";
    // The texts are string literals, which live as long as the program: a caller may keep the
    // pointer and must not free it. The switch also guards the numbers themselves, since two
    // constants with the same value would make two equal case labels, which does not compile.
    case LOAD_PROGRAM: return "LOAD_PROGRAM";
    case START: return "START";
    case UNLOAD: return "UNLOAD";
    case STOP_RUN: return "STOP_RUN";
    case DISPLAY: return "DISPLAY";
    case HOME: return "HOME";
    case JOG_START: return "JOG_START";
    case JOG_STOP: return "JOG_STOP";
    case SET_OUTPUT_LINES: return "SET_OUTPUT_LINES";
    case INITIALIZE: return "INITIALIZE";
    case FASTER: return "FASTER";
    case SLOWER: return "SLOWER";
    case SAFE_MOVE: return "SAFE_MOVE";
    case COMMAND_SET_PROCESSED: return "COMMAND_SET_PROCESSED";
    case GO_ONLINE: return "GO_ONLINE";
    case GO_OFFLINE: return "GO_OFFLINE";
    case CONFIGURE_CONTROLLER: return "CONFIGURE_CONTROLLER";
    case SCAN: return "SCAN";
    case CONFIGURE_SYSTEM: return "CONFIGURE_SYSTEM";
    case CONTEXT_RESTORED: return "CONTEXT_RESTORED";
    case SET_COORDINATES: return "SET_COORDINATES";
    case RELOAD: return "RELOAD";
    case CANCEL_LOAD: return "CANCEL_LOAD";
    case SET_FEEDRATE_OVERRIDE: return "SET_FEEDRATE_OVERRIDE";
    case GET_INPUT_LINES: return "GET_INPUT_LINES";
    case IMPORT_FILE: return "IMPORT_FILE";
    case POST_MESSAGE: return "POST_MESSAGE";
    case GET_SPINDLE_SPEED: return "GET_SPINDLE_SPEED";
    case SPINDLE_MONITORING_ON: return "SPINDLE_MONITORING_ON";
    case SPINDLE_MONITORING_OFF: return "SPINDLE_MONITORING_OFF";
    case PRIORITY_MESSAGE: return "PRIORITY_MESSAGE";
    case START_DIGITIZING: return "START_DIGITIZING";
    case SET_SPINDLE_SPEED: return "SET_SPINDLE_SPEED";
    case IMPLEMENT_STALL: return "IMPLEMENT_STALL";
    case SENSE_TOOL_LENGTH: return "SENSE_TOOL_LENGTH";
    case EXECUTE_POST_SCAN_OPS: return "EXECUTE_POST_SCAN_OPS";
    case IDLE: return "IDLE";
    case HEAD_START: return "HEAD_START";
    case HEAD_STOP: return "HEAD_STOP";
    case DOWNLOAD_FIRMWARE: return "DOWNLOAD_FIRMWARE";
    case END_DIGITIZING: return "END_DIGITIZING";
    case SEEK_INPUT: return "SEEK_INPUT";
    case SET_SIMULATION: return "SET_SIMULATION";
    case EEPROM_UPDATE: return "EEPROM_UPDATE";
    case SET_USB_DATA_RATE: return "SET_USB_DATA_RATE";
    case COMMANDS_READY: return "COMMANDS_READY";
    case QUEUE_FULL: return "QUEUE_FULL";
    case QUEUE_DRAINED: return "QUEUE_DRAINED";
    case CONTINUE: return "CONTINUE";
    // The cases follow the order of the enum, so the two lists can be compared side by side. The
    // gaps between blocks need no case: 204 to 299, for example, all end at the null.
    case CONTROLLER_READY: return "CONTROLLER_READY";
    case PRE_INIT_COMPLETE: return "PRE_INIT_COMPLETE";
    case POST_INIT_COMPLETE: return "POST_INIT_COMPLETE";
    case INIT_ERROR: return "INIT_ERROR";
    case RESPONSE_RECEIVED: return "RESPONSE_RECEIVED";
    case CONTROLLER_OFFLINE: return "CONTROLLER_OFFLINE";
    case STOP: return "STOP";
    case COMMAND: return "COMMAND";
    case RESTART: return "RESTART";
    case FEEDRATE_OVERRIDE_REQUESTED: return "FEEDRATE_OVERRIDE_REQUESTED";
    case FEEDRATE_OVERRIDE_COMPLETE: return "FEEDRATE_OVERRIDE_COMPLETE";
    case PROGRAM_DONE: return "PROGRAM_DONE";
    case PROGRAM_PAUSE: return "PROGRAM_PAUSE";
    case CHANGE_TOOL: return "CHANGE_TOOL";
    case REMOVE_TOOL: return "REMOVE_TOOL";
    case AT_TRAVEL_LIMIT: return "AT_TRAVEL_LIMIT";
    case UPDATE: return "UPDATE";
    // Update and preview identifiers share one number space with the message identifiers, so a
    // single lookup serves both: 700 gives "UPDATE" and 701 gives "UPDATE_POSITION".
    case UPDATE_POSITION: return "UPDATE_POSITION";
    case UPDATE_MOTION_MODE: return "UPDATE_MOTION_MODE";
    case UPDATE_PROGRAM_LINE: return "UPDATE_PROGRAM_LINE";
    case UPDATE_PROGRAM_LOADED: return "UPDATE_PROGRAM_LOADED";
    case UPDATE_SEQUENCE_COMPLETE: return "UPDATE_SEQUENCE_COMPLETE";
    case UPDATE_PROGRAM_COMPLETE: return "UPDATE_PROGRAM_COMPLETE";
    case UPDATE_HOMING_COMPLETE: return "UPDATE_HOMING_COMPLETE";
    case UPDATE_SCAN_COMPLETE: return "UPDATE_SCAN_COMPLETE";
    case UPDATE_PAUSED: return "UPDATE_PAUSED";
    case UPDATE_PROGRAM_ZERO: return "UPDATE_PROGRAM_ZERO";
    case UPDATE_LOCAL_ZERO: return "UPDATE_LOCAL_ZERO";
    case UPDATE_TOOL_OFFSET: return "UPDATE_TOOL_OFFSET";
    case UPDATE_TOOL: return "UPDATE_TOOL";
    case UPDATE_FEEDRATE: return "UPDATE_FEEDRATE";
    case UPDATE_FEEDRATE_OVERRIDE: return "UPDATE_FEEDRATE_OVERRIDE";
    case UPDATE_INPUT_LINES: return "UPDATE_INPUT_LINES";
    case UPDATE_IMPORT_COMPLETE: return "UPDATE_IMPORT_COMPLETE";
    case UPDATE_MOTION_STOPPED: return "UPDATE_MOTION_STOPPED";
    case UPDATE_OUTPUT_LINES: return "UPDATE_OUTPUT_LINES";
    case UPDATE_THREAD_PASS_BEGIN: return "UPDATE_THREAD_PASS_BEGIN";
    case UPDATE_THREAD_PASS_END: return "UPDATE_THREAD_PASS_END";
    case UPDATE_SPINDLE_SPEED: return "UPDATE_SPINDLE_SPEED";
    case UPDATE_PROGRESS: return "UPDATE_PROGRESS";
    case UPDATE_REQ_SPINDLE_SPEED: return "UPDATE_REQ_SPINDLE_SPEED";
    case UPDATE_END_TOOL_CHANGE: return "UPDATE_END_TOOL_CHANGE";
    case UPDATE_END_SENSE_TOOL: return "UPDATE_END_SENSE_TOOL";
    case UPDATE_END_SENSE_ALL_TOOLS: return "UPDATE_END_SENSE_ALL_TOOLS";
    case UPDATE_END_POST_SCAN: return "UPDATE_END_POST_SCAN";
    case UPDATE_END_POINT_MOVE: return "UPDATE_END_POINT_MOVE";
    case UPDATE_START_TOOL_CHANGE: return "UPDATE_START_TOOL_CHANGE";
    case UPDATE_START_REQUEST: return "UPDATE_START_REQUEST";
    case UPDATE_END_DIGITIZING: return "UPDATE_END_DIGITIZING";
    case UPDATE_FIRMWARE_DOWNLOADED: return "UPDATE_FIRMWARE_DOWNLOADED";
    case UPDATE_SEEK_INPUT_COMPLETE: return "UPDATE_SEEK_INPUT_COMPLETE";
    case UPDATE_BEGIN_COMMAND: return "UPDATE_BEGIN_COMMAND";
    case UPDATE_CONTROLLER_STATUS: return "UPDATE_CONTROLLER_STATUS";
    case RESULT: return "RESULT";
    case PREVIEW: return "PREVIEW";
    case PREVIEW_LINE: return "PREVIEW_LINE";
    case PREVIEW_ARC: return "PREVIEW_ARC";
    case PREVIEW_HOME: return "PREVIEW_HOME";
    case PREVIEW_PROGRAM_ZERO: return "PREVIEW_PROGRAM_ZERO";
    case PREVIEW_LOCAL_ZERO: return "PREVIEW_LOCAL_ZERO";
    case PREVIEW_TOOL_OFFSET: return "PREVIEW_TOOL_OFFSET";
    case PREVIEW_TOOL: return "PREVIEW_TOOL";
    case PREVIEW_MESSAGE_LIST: return "PREVIEW_MESSAGE_LIST";
    case ERROR: return "ERROR";
    case ERR_PROGRAM: return "ERR_PROGRAM";
    case ERR_AXIS_NOT_IN_PLANE: return "ERR_AXIS_NOT_IN_PLANE";
    case ERR_NO_CENTER_VECTOR: return "ERR_NO_CENTER_VECTOR";
    case ERR_INVALID_ARC: return "ERR_INVALID_ARC";
    case ERR_VECTOR_NOT_IN_PLANE: return "ERR_VECTOR_NOT_IN_PLANE";
    case ERR_NO_AXIS_ANGLE: return "ERR_NO_AXIS_ANGLE";
    case ERR_ARC_CANCELS_COMP: return "ERR_ARC_CANCELS_COMP";
    case ERR_INVALID_RADIUS: return "ERR_INVALID_RADIUS";
    case ERR_FOURTH_AXIS_IN_ARC: return "ERR_FOURTH_AXIS_IN_ARC";
    case ERR_ARC_STARTS_COMP: return "ERR_ARC_STARTS_COMP";
    case ERR_PLANE_WITH_COMP: return "ERR_PLANE_WITH_COMP";
    case ERR_MACHINE_MOVE_WITH_COMP: return "ERR_MACHINE_MOVE_WITH_COMP";
    case ERR_NOT_WITH_COMP: return "ERR_NOT_WITH_COMP";
    case ERR_SENSING_NOT_SET_UP: return "ERR_SENSING_NOT_SET_UP";
    case ERR_ARC_SCALED_UNEVENLY: return "ERR_ARC_SCALED_UNEVENLY";
    case ERR_SCALE_ON_LATHE: return "ERR_SCALE_ON_LATHE";
    case ERR_SCALE_AND_RELATIVE: return "ERR_SCALE_AND_RELATIVE";
    case ERR_SPARSE_AXIS_MISMATCH: return "ERR_SPARSE_AXIS_MISMATCH";
    case ERR_DWELL_TOO_LONG: return "ERR_DWELL_TOO_LONG";
    case ERR_NO_SAVED_SETTINGS: return "ERR_NO_SAVED_SETTINGS";
    case ERR_SETTINGS_NOT_RESTORED: return "ERR_SETTINGS_NOT_RESTORED";
    case ERR_SUBROUTINE_NEEDS_PREVIEW: return "ERR_SUBROUTINE_NEEDS_PREVIEW";
    case ERR_INCLUDE_NEEDS_PREVIEW: return "ERR_INCLUDE_NEEDS_PREVIEW";
    case ERR_INCLUDE_FORMAT: return "ERR_INCLUDE_FORMAT";
    case ERR_MOTION_IN_AUTO_MACRO: return "ERR_MOTION_IN_AUTO_MACRO";
    case ERR_AUTO_MACRO_ERRORS: return "ERR_AUTO_MACRO_ERRORS";
    case ERR_NO_PROGRAM: return "ERR_NO_PROGRAM";
    case ERR_NO_BOUNDARIES: return "ERR_NO_BOUNDARIES";
    case ERR_PROGRAM_NOT_OPENED: return "ERR_PROGRAM_NOT_OPENED";
    case ERR_NO_FEEDRATE: return "ERR_NO_FEEDRATE";
    case ERR_NO_MACHINE_ZERO: return "ERR_NO_MACHINE_ZERO";
    case ERR_OUTSIDE_ENVELOPE: return "ERR_OUTSIDE_ENVELOPE";
    case ERR_TOOL_MISMATCH: return "ERR_TOOL_MISMATCH";
    case ERR_NO_MOTION_MODE: return "ERR_NO_MOTION_MODE";
    case ERR_FOUR_AXIS_MOTION: return "ERR_FOUR_AXIS_MOTION";
    case ERR_GOUGE: return "ERR_GOUGE";
    case ERR_COMP_UNRESOLVED: return "ERR_COMP_UNRESOLVED";
    case ERR_COMP_JOIN_TOLERANCE: return "ERR_COMP_JOIN_TOLERANCE";
    case ERR_COMP_CLOSED_SHAPE: return "ERR_COMP_CLOSED_SHAPE";
    case ERR_COMP_RETRACED_SHAPE: return "ERR_COMP_RETRACED_SHAPE";
    case ERR_COMP_LEAD_NOT_TANGENT: return "ERR_COMP_LEAD_NOT_TANGENT";
    case ERR_COMP_CROSSING_PATHS: return "ERR_COMP_CROSSING_PATHS";
    case ERR_SEEK_TOO_FAST: return "ERR_SEEK_TOO_FAST";
    case ERR_SEEK_AT_ROTARY_CENTRE: return "ERR_SEEK_AT_ROTARY_CENTRE";
    case ERR_REQUIRED_FILE_MISSING: return "ERR_REQUIRED_FILE_MISSING";
    case ERR_INCLUDE_MISSING: return "ERR_INCLUDE_MISSING";
    case ERR_INPUT_NUMBER: return "ERR_INPUT_NUMBER";
    case ERR_INPUT_NOT_CONTROL: return "ERR_INPUT_NOT_CONTROL";
    case ERR_INPUT_NEEDS_BOARD: return "ERR_INPUT_NEEDS_BOARD";
    case ERR_PROBE_AT_BORDER: return "ERR_PROBE_AT_BORDER";
    case ERR_THREAD_RELATIVE: return "ERR_THREAD_RELATIVE";
    case ERR_TAPER_RANGE: return "ERR_TAPER_RANGE";
    case ERR_TAPER_SIGN: return "ERR_TAPER_SIGN";
    case ERR_ZERO_PECK: return "ERR_ZERO_PECK";
    case ERR_CANNOT_CONNECT: return "ERR_CANNOT_CONNECT";
    case ERR_CONNECTION_LOST: return "ERR_CONNECTION_LOST";
    case ERR_LIMIT: return "ERR_LIMIT";
    case ERR_RESPONSE_TIMEOUT: return "ERR_RESPONSE_TIMEOUT";
    case ERR_HOME_SWITCH_NOT_DEFINED: return "ERR_HOME_SWITCH_NOT_DEFINED";
    case ERR_BAD_DATA: return "ERR_BAD_DATA";
    case ERR_FEEDRATE_ZERO: return "ERR_FEEDRATE_ZERO";
    case ERR_HOMING_DISTANCE: return "ERR_HOMING_DISTANCE";
    case ERR_THREAD_RPM: return "ERR_THREAD_RPM";
    case ERR_THREAD_RAMPING: return "ERR_THREAD_RAMPING";
    case ERR_NEGATIVE_SPINDLE_SPEED: return "ERR_NEGATIVE_SPINDLE_SPEED";
    case ERR_FEED_HOLD: return "ERR_FEED_HOLD";
    case ERR_SENSING_LIMIT: return "ERR_SENSING_LIMIT";
    case ERR_INTERLOCK: return "ERR_INTERLOCK";
    case ERR_SENSOR_NOT_REACHED: return "ERR_SENSOR_NOT_REACHED";
    case ERR_SCAN_FILE: return "ERR_SCAN_FILE";
    case ERR_HOME_SWITCH_TRIPPED: return "ERR_HOME_SWITCH_TRIPPED";
    case ERR_START_INPUT_TRIPPED: return "ERR_START_INPUT_TRIPPED";
    case ERR_ZERO_SWITCH_TRIPPED: return "ERR_ZERO_SWITCH_TRIPPED";
    case ERR_SWITCH_TRIPPED_IDLE: return "ERR_SWITCH_TRIPPED_IDLE";
    case ERR_DEVICE_BLOCKED: return "ERR_DEVICE_BLOCKED";
    case ERR_PARSE: return "ERR_PARSE";
    case ERR_AXIS_NOT_PRESENT: return "ERR_AXIS_NOT_PRESENT";
    case ERR_LINE_OUT_OF_RANGE: return "ERR_LINE_OUT_OF_RANGE";
    case ERR_LINE_COUNT_MISMATCH: return "ERR_LINE_COUNT_MISMATCH";
    case ERR_FILE_READ_ONLY: return "ERR_FILE_READ_ONLY";
    case ERR_FILE_MISSING: return "ERR_FILE_MISSING";
    case ERR_FILE_LOCKED: return "ERR_FILE_LOCKED";
    case SELF: return "SELF";
    case UNKNOWN_ERROR: return "UNKNOWN_ERROR";
    // 9999 has a name like any other constant, so a null result means "unknown number" and never
    // "no error".
    case NO_ERROR: return "NO_ERROR";
        // clang-format on
    }
    // Reached for each number without a constant, such as 0, 47 or 2006. The caller has to check
    // for null before using the result as text, because building a std::string from a null pointer
    // is undefined behaviour.
    return nullptr;
}
