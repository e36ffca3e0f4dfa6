#include "CommandSource.h"
#include "MachineView.h"

FMachineView::~FMachineView() = default;

FCommandSource::~FCommandSource() = default;
