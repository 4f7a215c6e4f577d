#pragma once
// Design files for the document tests, made by the fixture writers, and a document on a fake
// frame with its own settings.

#include "FakeFrame.h"

#include "application/HemlarkApp.h"
#include "desktop/MessageBoxes.h"
#include "desktop/Settings.h"
#include "desktop/Strings.h"
#include "document/HemlarkDoc.h"
#include "resources/TavelnorStrings.h"
#include "settings/SettingsKeys.h"

#include "model/stitch/StitchWord.h"
#include "testing/DesignWriter.h"
#include "testing/DstEncoder.h"
#include "testing/FileBytes.h"
#include "testing/TestFolders.h"

#include <cstdint>
#include <filesystem>
#include <vector>

namespace document_test {

// count words: short stitches back and forth and the end word (a stitch count of count).
inline std::vector<std::uint16_t> Stitches(int count)
{
    std::vector<std::uint16_t> words;
    for (int i = 0; i + 1 < count; ++i)
        words.push_back(MakeMove(i % 2 ? -1 : 1, 0));
    words.push_back(STITCH_WORD_END);
    return words;
}

// A svd file of one block whose header names the hoop and extents.
inline std::vector<std::uint8_t> Svd(int hoopCode = 39, int count = 10, testing_support::tagFixtureQuad extents = {10, 10, 10, 10})
{
    testing_support::SvdFixture f;
    f.hoopCode = hoopCode;
    f.extents = extents;
    f.words = Stitches(count);
    return testing_support::BuildSvd(f);
}

// A svd file of blocks colour blocks.
inline std::vector<std::uint8_t> SvdOfBlocks(int blocks)
{
    testing_support::SvdFixture f;
    f.blocks.assign(std::size_t(blocks), testing_support::tagFixtureBlock {});
    f.words = {MakeMove(1, 0), MakeMove(-1, 0)};
    for (int i = 1; i < blocks; ++i)
        f.words.insert(f.words.end(), {MakeCommand(STITCH_CMD_COLOR), MakeMove(1, 0), MakeMove(-1, 0)});
    f.words.push_back(STITCH_WORD_END);
    return testing_support::BuildSvd(f);
}

// A svd+ file of entries edit entries, each a small design of palette "Any"; damaged entries
// give no node.
inline std::vector<std::uint8_t> SvdPlus(int entries, std::vector<int> damaged = {})
{
    testing_support::EditDataFixture edit;
    for (int i = 0; i < entries; ++i) {
        testing_support::StitchImageFixture image;
        image.words = {MakeMove(10, 0), MakeMove(0, 20), STITCH_WORD_END};
        const bool bad = std::find(damaged.begin(), damaged.end(), i) != damaged.end();
        edit.records.push_back({0, {}, 10 * i, 0, 100, 0, 0, 0, 0,
            bad ? std::vector<std::uint8_t> {1, 2, 3} : testing_support::BuildSvdStyleImage(image)});
    }
    testing_support::SvdPlusFixture f;
    f.words = Stitches(entries * 3 + 1);
    f.editData = testing_support::BuildEditDataBlock(edit);
    return testing_support::BuildSvdPlus(f);
}

// A svp file with a picture block (its bytes stand for the JPEG) and the design mark.
inline std::vector<std::uint8_t> Svp(std::vector<std::uint8_t> picture, std::optional<std::uint8_t> mark = std::nullopt)
{
    testing_support::SvpFixture f;
    f.designMark = mark;
    f.words = Stitches(10);
    if (!picture.empty())
        f.picture = testing_support::BuildPictureBlock(picture, 7, 8);
    return testing_support::BuildSvp(f);
}

// A DST design of stitches that reach right and up from the start, then come back.
inline std::vector<std::uint8_t> Dst(int right, int up)
{
    std::vector<testing_support::tagDstMove> moves;
    const auto walk = [&moves](int distance, bool horizontal, int sign) {
        while (distance > 0) {
            const int step = std::min(distance, 100);
            moves.push_back({horizontal ? sign * step : 0, horizontal ? 0 : sign * step, testing_support::DstKind::Stitch});
            distance -= step;
        }
    };
    walk(right, true, 1);
    walk(up, false, 1);
    walk(right, true, -1);
    walk(up, false, -1);
    moves.push_back({0, 0, testing_support::DstKind::End});
    return testing_support::BuildDst(moves);
}

// A document on a fake frame, the machine type in its own store, the English table current
// and message boxes scripted.
struct DocumentSetup {
    explicit DocumentSetup(const char* name, DWORD machineType = 5)
        : folder(testing_support::freshFolder(name))
        , settings(folder / "settings.txt")
        , app((settings.createKey(TAVELNOR_KEY), settings.setNumber(TAVELNOR_KEY, VALUE_MACHINE_TYPE, machineType), settings))
        , strings(TavelnorStrings())
        , document((app.LoadMachineSettings(), app))
    {
        document.SetFrame(&frame);
        document.onNewDocument();
        document.GetRecords().Add(RECORD_INITIAL);
    }

    std::filesystem::path Write(const char* name, const std::vector<std::uint8_t>& bytes) const
    {
        const auto path = folder / name;
        testing_support::writeBytes(path, bytes);
        return path;
    }

    std::filesystem::path folder;
    platform::Settings settings;
    CHemlarkApp app;
    platform::StringsScope strings;
    platform::ScriptedMessageBoxes boxes;
    FakeFrame frame;
    CHemlarkDoc document;
};

} // namespace document_test
