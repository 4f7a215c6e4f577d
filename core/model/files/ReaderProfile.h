#pragma once
// Where the preview library's build reads design files differently from the editor's. The
// profile is chosen when a container is made; one build serves both.

#include "model/color/ColorData.h"

#include <cstdint>

struct tagReaderProfile {
    // Extension "oml" is file type 7, read like svp.
    bool readsOml;
    // Bit m set: a svp of design mark m carries picture parameters in its extension block.
    std::uint32_t pictureParameterMarks;
    // A custom thread of maker 10 with number 0 keeps 0 (else it reads as 9999).
    bool keepsMakerTenZero;
    // The DST reader sets the container's hoop code from the design's extents.
    bool setsDstFrameCode;
    // Rows of g_ThreadMakerTable that name the maker of a custom thread.
    int threadMakerRows;

    bool ReadsPictureParameters(std::int32_t designMark) const
    {
        return designMark >= 0 && designMark < 32 && (pictureParameterMarks >> designMark & 1) != 0;
    }

    // The display name of a custom thread's maker among the profile's rows; empty outside them.
    const char16_t* MakerName(int makerId) const;

    // The thread as a reader stores it from a file record.
    tagColorData ReadThread(const tagColorData& stored) const;
};

extern const tagReaderProfile g_EditorReaderProfile;
extern const tagReaderProfile g_PreviewReaderProfile;
