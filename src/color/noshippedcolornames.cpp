#include "colornametable.h"

// For the build tool that prepares the shipped table: it parses the list
// itself, so it runs without one.
const ShippedColorNames *shippedColorNames() { return nullptr; }
