#pragma once
// Icon 323, the picture of the Delete buttons (the monogram frames, the custom colours): a
// frame crossed out.

#include "system/types.h"

#include <QImage>

constexpr UINT IDI_DELETE = 323;
constexpr int DELETE_PICTURE_SIZE = 32;

QImage DeletePicture();
