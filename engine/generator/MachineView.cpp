/*
 * Gives the destructor of FMachineView its single definition.
 */
#include "MachineView.h"

FMachineView::~FMachineView() = default;
