// The frame reaching up to the widgets: the layer check must refuse it.
#include "widgets/Widget.h"
