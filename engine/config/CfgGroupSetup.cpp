/*
 * Gathers all the machine setup records and answers questions that span several of them. The
 * constructor creates each record's items once and lists the records in two orders: one for
 * copying and comparing, one for the file. SetDataFrom finishes with Configure, which recomputes
 * what the axes derive; Read does not, so its caller has to run Configure before relying on travel
 * limits or ramps. The input queries share one scan that takes the lowest matching line, and they
 * return -1 when there is none.
 */
#include "tarvex/config/CfgGroupSetup.h"

#include "tarvex/common/BitGroup.h"
#include "tarvex/common/Numeric.h"

namespace
{
// Passed as the index of a record that exists once, where array records pass their position.
const int SINGLE_RECORD = -1;

template <class Record> void Bind(FRecordList& list, Record& record, int index)
{
    // The record gets its items before it joins the list. CreateItems sends each record through
    // here once; the save order reuses the items made then.
    record.CreateFileItems(index);
    list.Add(record);
}

template <class Record, size_t N> void BindEach(FRecordList& list, std::array<Record, N>& records)
{
    // The index is the array position, counted from 0.
    for (size_t i = 0; i < N; ++i)
        Bind(list, records[i], static_cast<int>(i));
}

template <class Record, size_t N> void ListEach(FRecordList& list, std::array<Record, N>& records)
{
    // Adds without creating items, because CreateItems has already done that for these records.
    for (Record& record : records)
        list.Add(record);
}

bool IsCycleStart(int function)
{
    return function == FCfgInput::FunctionCycleStart;
}

bool IsSafety(int function)
{
    return function == FCfgInput::FunctionSafety;
}

// A safety input stops the machine as a limit does.
bool IsLimit(int function)
{
    return function == FCfgInput::FunctionAxisLimit || function == FCfgInput::FunctionLimit ||
           function == FCfgInput::FunctionSafety;
}

bool IsFeedHold(int function)
{
    return function == FCfgInput::FunctionFeedHold;
}
} // namespace

FCfgGroupSetup::FCfgGroupSetup()
{
    // Must come first, since ListInSaveOrder adds the records without creating their items.
    CreateItems();
    ListInSaveOrder();
}

FCfgGroupSetup::~FCfgGroupSetup() = default;

// The group's own order, in which records are copied and compared.
void FCfgGroupSetup::CreateItems()
{
    // A new record needs a line both here and in ListInSaveOrder. Left out here, it would be
    // missed by SetDataFrom and IsDataEqual; left out there, by Write and Read.
    Bind(m_lstGroupOrder, m_cfgMain, SINGLE_RECORD);
    Bind(m_lstGroupOrder, m_cfgSignal, SINGLE_RECORD);
    Bind(m_lstGroupOrder, m_cfgComm, SINGLE_RECORD);
    Bind(m_lstGroupOrder, m_cfgThreading, SINGLE_RECORD);
    Bind(m_lstGroupOrder, m_cfgDirectServo, SINGLE_RECORD);
    Bind(m_lstGroupOrder, m_cfgInterpreter, SINGLE_RECORD);
    Bind(m_lstGroupOrder, m_cfgImport, SINGLE_RECORD);
    Bind(m_lstGroupOrder, m_cfgSenseTool, SINGLE_RECORD);
    Bind(m_lstGroupOrder, m_cfgSenseZero, SINGLE_RECORD);
    Bind(m_lstGroupOrder, m_cfgToolChange, SINGLE_RECORD);
    BindEach(m_lstGroupOrder, m_acfgAxis);
    BindEach(m_lstGroupOrder, m_acfgAxisServo);
    BindEach(m_lstGroupOrder, m_acfgInput);
    BindEach(m_lstGroupOrder, m_acfgOutput);
    BindEach(m_lstGroupOrder, m_acfgFixture);
    BindEach(m_lstGroupOrder, m_acfgRefPoint);
    BindEach(m_lstGroupOrder, m_acfgMcodeOutput);
    BindEach(m_lstGroupOrder, m_acfgMcodeSub);
    BindEach(m_lstGroupOrder, m_acfgRackPos);
    BindEach(m_lstGroupOrder, m_acfgInterlock);
    BindEach(m_lstGroupOrder, m_acfgInputResponse);
    Bind(m_lstGroupOrder, m_cfgProbe, SINGLE_RECORD);
    BindEach(m_lstGroupOrder, m_acfgMotorLine);
}

// The order of the sections in a setup file: each axis with its servo
// settings, each M-code slot's output and substitution together.
void FCfgGroupSetup::ListInSaveOrder()
{
    m_lstSaveOrder.Add(m_cfgMain);
    m_lstSaveOrder.Add(m_cfgSignal);
    m_lstSaveOrder.Add(m_cfgComm);
    m_lstSaveOrder.Add(m_cfgThreading);
    m_lstSaveOrder.Add(m_cfgInterpreter);
    m_lstSaveOrder.Add(m_cfgImport);
    m_lstSaveOrder.Add(m_cfgSenseTool);
    m_lstSaveOrder.Add(m_cfgSenseZero);
    m_lstSaveOrder.Add(m_cfgToolChange);
    for (int i = 0; i < INT_AXES; ++i)
    {
        // One index serves both arrays, so section pairs always describe the same axis.
        m_lstSaveOrder.Add(m_acfgAxis[i]);
        m_lstSaveOrder.Add(m_acfgAxisServo[i]);
    }
    ListEach(m_lstSaveOrder, m_acfgInput);
    ListEach(m_lstSaveOrder, m_acfgOutput);
    ListEach(m_lstSaveOrder, m_acfgFixture);
    ListEach(m_lstSaveOrder, m_acfgRefPoint);
    for (int i = 0; i < INT_MCODES; ++i)
    {
        m_lstSaveOrder.Add(m_acfgMcodeOutput[i]);
        m_lstSaveOrder.Add(m_acfgMcodeSub[i]);
    }
    ListEach(m_lstSaveOrder, m_acfgRackPos);
    ListEach(m_lstSaveOrder, m_acfgInterlock);
    ListEach(m_lstSaveOrder, m_acfgInputResponse);
    m_lstSaveOrder.Add(m_cfgDirectServo);
    m_lstSaveOrder.Add(m_cfgProbe);
    ListEach(m_lstSaveOrder, m_acfgMotorLine);
}

void FCfgGroupSetup::Write(FFile& file) const
{
    m_lstSaveOrder.Write(file);
}

void FCfgGroupSetup::Read(FFile& file)
{
    m_lstSaveOrder.Read(file);
    // Older files describe an input line by one type number; turn it into
    // function, axis and direction now, or the line would keep no meaning.
    for (FCfgInput& input : m_acfgInput)
        input.ConvertObsoleteData();
}

void FCfgGroupSetup::SetDataFrom(const FCfgGroupSetup& other)
{
    m_lstGroupOrder.SetDataFrom(other.m_lstGroupOrder);
    // Travel limits and ramp values are not among the items an axis registers, so they are worked
    // out again from the copied settings.
    Configure();
}

bool FCfgGroupSetup::IsDataEqual(const FCfgGroupSetup& other) const
{
    // Compares registered items, so two setups that differ just in derived values count as equal.
    return m_lstGroupOrder.IsDataEqual(other.m_lstGroupOrder);
}

void FCfgGroupSetup::Configure()
{
    for (FCfgAxis& axis : m_acfgAxis)
        axis.Configure();
    // After the axes, so that a refused value leaves them configured still.
    m_cfgInterpreter.CheckValues();
}

int FCfgGroupSetup::GetAxisCount() const
{
    int count = 0;
    for (const FCfgAxis& axis : m_acfgAxis)
        if (axis.m_bUseAxis)
            ++count;
    return count;
}

double FCfgGroupSetup::GetArcRadiusToleranceMin() const
{
    const double TOLERANCE_STEP = 0.0001;
    double tolerance = 0.0;
    // Takes two steps of the coarsest axis in use among X, Y and Z; the fourth axis is left out. A
    // coarsest resolution of 0.00012 gives 0.00024, rounded up to 0.0003.
    for (int axis = FEnum::AxisX; axis <= FEnum::AxisZ; ++axis)
        if (m_acfgAxis[axis].m_bUseAxis)
            tolerance = Max(tolerance, 2.0 * m_acfgAxis[axis].m_dCuttingRes);
    return CeilToMultiple(tolerance, TOLERANCE_STEP);
}

bool FCfgGroupSetup::IsWithinMachineEnvelope(double value, int axis) const
{
    return CfgAxis(axis).IsWithinTravelLimits(value);
}

double FCfgGroupSetup::GetHighestRackInitialMach() const
{
    // Starts from the first rack and not from 0, which would win wrongly when every position is
    // negative: -3 and -1 must give -1.
    double highest = m_acfgRackPos[0].m_dInitialMach;
    for (const FCfgRackPos& rack : m_acfgRackPos)
        highest = Max(highest, rack.m_dInitialMach);
    return highest;
}

double FCfgGroupSetup::GetVelocityMax() const
{
    double fastest = 0.0;
    // Velocities are in steps per second, so the fastest axis need not be the one with the highest
    // feedrate: a finer resolution needs more steps for the same length. With no axis in use the
    // result is 0.
    for (const FCfgAxis& axis : m_acfgAxis)
        if (axis.m_bUseAxis)
            fastest = Max(fastest, axis.GetVelocity(axis.m_dFeedrateMaxRamp));
    return fastest;
}

// A fit of the board's measured step-generation cost, in seconds per step, to
// the step timing t (microseconds) and the sample count n; 15 % is kept in
// reserve.
double FCfgGroupSetup::GetVelocityLimitSg(bool pulseTiming) const
{
    const double t = pulseTiming ? m_cfgSignal.m_iStepPulseWidthUsec + m_cfgSignal.m_iDirStepSetupUsec
                                 : m_cfgSignal.GetActualTimeBetweenSteps() + 2;
    const double n = m_cfgMain.m_iSamNumber;
    // The sum is seconds per step, so its inverse is steps per second, and 0.85 keeps the reserve.
    // With t = 10 and n = 1 the sum is about 4.658e-5 s, which gives roughly 18249 steps per
    // second.
    return 0.85 / (n * t * 1.0751e-6 + n * 6.03523e-6 - t * 6.08637e-7 + 3.58772e-5);
}

bool FCfgGroupSetup::GetIsrModeSg() const
{
    switch (m_cfgSignal.m_iStepPulseActiveEdge)
    {
    case 1:
        return false;
    case 2:
        // Picks the pulse timing only when it allows a strictly higher velocity; a tie gives
        // false.
        return GetVelocityLimitSg(false) < GetVelocityLimitSg(true);
    default:
        return true;
    }
}

int FCfgGroupSetup::GetMotorLineFirstForAxis(FEnum::Axis axis) const
{
    // Several motor lines may name the same axis; the lowest one is returned, and -1 if none does.
    for (int line = 0; line < INT_MOTOR_LINES; ++line)
        if (m_acfgMotorLine[line].m_iAxis == axis)
            return line;
    return -1;
}

bool FCfgGroupSetup::StartLineExists() const
{
    return GetStartLine() >= 0;
}

int FCfgGroupSetup::GetStartLine() const
{
    for (int line = 0; line < INT_INPUTS; ++line)
        if (IsCycleStart(m_acfgInput[line].m_iFunction))
            return line;
    return -1;
}

int FCfgGroupSetup::GetFirstTrippedInput(const FBitGroup& states, bool (*matches)(int function)) const
{
    // A smaller group than the inputs (an 8-line board) simply has no state
    // for the upper lines.
    const int lines = Min(INT_INPUTS, states.GetSize());
    for (int line = 0; line < lines; ++line)
        if (states.Get(line) && matches(m_acfgInput[line].m_iFunction))
            return line;
    return -1;
}

int FCfgGroupSetup::GetStartLineTripped(const FBitGroup& states) const
{
    return GetFirstTrippedInput(states, IsCycleStart);
}

int FCfgGroupSetup::GetSafetyErrorLine(const FBitGroup& states) const
{
    return GetFirstTrippedInput(states, IsSafety);
}

int FCfgGroupSetup::GetLimitErrorLine(const FBitGroup& states) const
{
    // A tripped safety input is reported here as well as by GetSafetyErrorLine, so a caller that
    // must tell the two apart has to ask for the safety line too.
    return GetFirstTrippedInput(states, IsLimit);
}

int FCfgGroupSetup::GetFeedHoldLine(const FBitGroup& states) const
{
    return GetFirstTrippedInput(states, IsFeedHold);
}

int FCfgGroupSetup::GetDebounceAxis(int inputLine) const
{
    const FCfgInput& input = CfgInput(inputLine);
    switch (input.m_iFunction)
    {
    case FCfgInput::FunctionAxisLimit:
    case FCfgInput::FunctionAxisInput:
        return input.m_iAxis;
    case FCfgInput::FunctionSense:
    {
        // The probe senses along its own axis and wins when both devices
        // share the line.
        int axis = FEnum::AxisNone;
        // A sense line that neither device uses, or whose device is switched off, keeps AxisNone.
        if (m_cfgSenseTool.m_bUse && m_cfgSenseTool.m_iInputLine == inputLine)
            axis = FEnum::AxisZ;
        if (m_cfgProbe.m_bUse && m_cfgProbe.m_iInputLine == inputLine)
            axis = m_cfgProbe.m_iAxisSense;
        return axis;
    }
    default:
        return FEnum::AxisNone;
    }
}

int FCfgGroupSetup::GetDebounceSteps(int inputLine, int axis) const
{
    // The distance becomes steps at the resolution of the given axis: 0.02 at 0.001 is 20 steps.
    // GetDebounceAxis can return AxisNone, so check its result before passing it on as the axis.
    return CfgAxis(axis).GetSteps(CfgInput(inputLine).m_dDebounceDistance);
}

int FCfgGroupSetup::GetMcodeSub(int mcode) const
{
    // Without this test, a slot whose number holds the same "none" value would be found as a
    // match. The result is a slot position, not an M-code number.
    if (mcode == FCfgMcodeOutput::INT_MCODE_NONE)
        return -1;
    for (int slot = 0; slot < INT_MCODES; ++slot)
        if (m_acfgMcodeSub[slot].m_iNumber == mcode)
            return slot;
    return -1;
}
