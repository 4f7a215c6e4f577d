#pragma once
// The picture parameters of a design as the preview's multiple-design text uses them.

#include "model/files/PictureParameters.h"

class CEmbFile;

// The container's picture parameters; false, with every field 0, when it has none (unit flag -1).
bool GetPreviewParameters(const CEmbFile& file, tagPictureParameters& out);

// Editing width and height both above 0.
bool HasEditingSize(const tagPictureParameters& parameters);
// Single width and height both above 0.
bool HasSingleSize(const tagPictureParameters& parameters);
