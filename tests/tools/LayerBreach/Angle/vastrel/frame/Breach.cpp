// The frame reaching up to the widgets through an include in angle brackets: the layer check
// must refuse it as it refuses the quoted one; library headers in angle brackets stay allowed.
#include <string>
#include <widgets/Widget.h>
