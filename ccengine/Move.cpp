/*
 * Defines the defaulted destructor of the base beneath lines and arcs.
 */
#include "tarvex/ccengine/Move.h"

FMove::~FMove() = default;
