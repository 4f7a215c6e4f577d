#pragma once
// Design file type codes, chosen from a file's extension.

constexpr int EMB_FILE_NONE = -1;
constexpr int EMB_FILE_SVD = 1;
constexpr int EMB_FILE_SVD_PLUS = 2; // written with edit data only
constexpr int EMB_FILE_SVP = 3;
constexpr int EMB_FILE_DST = 4; // read only
constexpr int EMB_FILE_SVB = 6; // built-in designs: their bytes are read as EMB_FILE_SVD
constexpr int EMB_FILE_OML = 7; // the preview's reader profile only; read like EMB_FILE_SVP
