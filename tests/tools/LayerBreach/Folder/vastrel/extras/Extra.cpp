// Code in a folder that is no layer: the layer check must refuse the folder.
#include <string>
