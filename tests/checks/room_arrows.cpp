// The screens' rooms point one way: the scenes use the panels, and the panels the kit; and no screen sees the
// network. Built in a lower room, this file includes a header of its own room and compiles; built with ABOVE, a
// header of a room above it or one kept apart from it, the build must refuse it because that header cannot be found
// from there.
#include OWN
#ifdef ABOVE
#include ABOVE
#endif
