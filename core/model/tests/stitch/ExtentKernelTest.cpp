#include "model/stitch/ExtentKernel_p.h"
#include "model/stitch/StitchWord.h"
#include "model/stitch/TrigTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <vector>

using namespace extent_kernel;

namespace {

// Random plain words, with a command now and then when asked.
std::vector<WORD> RandomWords(std::mt19937& rng, std::size_t count, bool commands)
{
    std::uniform_int_distribution<int> move(-127, 127);
    std::uniform_int_distribution<int> chance(0, 999);
    std::vector<WORD> words;
    for (std::size_t i = 0; i < count; ++i) {
        if (commands && chance(rng) == 0)
            words.push_back(MakeCommand(STITCH_CMD_JUMP));
        else
            words.push_back(MakeMove(move(rng), move(rng)));
    }
    return words;
}

void ExpectSame(const tagAccumulator& a, const tagAccumulator& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.minX, b.minX);
    EXPECT_EQ(a.maxX, b.maxX);
    EXPECT_EQ(a.minY, b.minY);
    EXPECT_EQ(a.maxY, b.maxY);
}

} // namespace

TEST(ExtentKernel, VectorFormMatchesTheScalarForm)
{
    const PlainKernel vector = VectorKernel();
    if (!vector)
        GTEST_SKIP() << "no vector form on this processor";

    std::mt19937 rng(7);
    const int scales[] = {1, 7, 10, 55, 87, 100, 120, 200, 999, 1000, 1190, 5000, 8380, 100000,
        std::numeric_limits<int>::max()};
    for (int angle = 0; angle < 360; angle += 13) {
        for (int flips = 0; flips < 4; ++flips) {
            for (int scale : scales) {
                SCOPED_TRACE(testing::Message() << "angle " << angle << " flips " << flips << " scale " << scale);
                const std::int64_t sx = flips & 1 ? -1 : 1;
                const std::int64_t sy = flips & 2 ? -1 : 1;
                const std::int64_t c = g_CosTable[angle];
                const std::int64_t n = g_NegSinTable[angle];
                const tagTransform t {c * sx, -n * sy, n * sx, c * sy, scale};
                const std::vector<WORD> words = RandomWords(rng, 3001, (angle + flips) % 3 == 0);

                tagAccumulator expected;
                expected.x = std::uint64_t(-12345);
                expected.y = 999;
                expected.maxX = 50;
                tagAccumulator actual = expected;
                std::size_t at = 0;
                while (at < words.size()) {
                    const std::size_t e = AccumulatePlainScalar(std::span(words).subspan(at), t, expected);
                    ASSERT_EQ(vector(std::span(words).subspan(at), t, actual), e);
                    at += e + 1; // past the command
                }
                ExpectSame(actual, expected);
            }
        }
    }
}

TEST(ExtentKernel, StopsBeforeTheFirstCommand)
{
    std::vector<WORD> words(40, MakeMove(1, 2));
    words[21] = MakeCommand(STITCH_CMD_COLOR);
    const tagTransform t {10000, 0, 0, 10000, 100};
    tagAccumulator a;
    EXPECT_EQ(AccumulatePlain(words, t, a), 21u);
    EXPECT_EQ(std::int64_t(a.x), 21 * 100000);
    EXPECT_EQ(a.maxY, 42 * 100000);
    EXPECT_EQ(AccumulatePlain(std::span(words).subspan(21), t, a), 0u);
}
