/*
 * Checks the kernels that sum plain stitch words under a transform and track the extremes reached.
 * The scalar form is the yardstick: each vector form gets the same words, transform and starting
 * accumulator, and must return the same word count and leave every compared field equal. The
 * random tests use fixed seeds, so a failing round comes back on the next run. Two tests need no
 * vector form: one pins where a stretch ends, the other which form a transform selects.
 */
#include "model/stitch/ExtentKernel_p.h"
#include "model/stitch/StitchWord.h"
#include "model/stitch/TrigTables.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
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
        // The chance is drawn only when commands are wanted, about one word in 1000, so the flag
        // also changes which moves the generator yields.
        if (commands && chance(rng) == 0)
            words.push_back(MakeCommand(STITCH_CMD_JUMP));
        else
            words.push_back(MakeMove(move(rng), move(rng)));
    }
    return words;
}

// Compares exactly and field by field, so that a failure names the field that differs.
void ExpectSame(const tagAccumulator& a, const tagAccumulator& b)
{
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.minX, b.minX);
    EXPECT_EQ(a.maxX, b.maxX);
    EXPECT_EQ(a.minY, b.minY);
    EXPECT_EQ(a.maxY, b.maxY);
    EXPECT_EQ(a.rawX, b.rawX);
    EXPECT_EQ(a.rawY, b.rawY);
}

// Bit 0 of flips negates the x terms and bit 1 the y terms. At 90 degrees the cosine is 0 and the
// table's sine is negated, so without flips the first two coefficients are 0 and positive, the
// next two negative and 0. The angle indexes the tables directly and must already be reduced to 0
// to 359.
tagTransform TransformAt(int angle, int flips, std::int64_t scale)
{
    const std::int64_t sx = flips & 1 ? -1 : 1;
    const std::int64_t sy = flips & 2 ? -1 : 1;
    const std::int64_t c = g_CosTable[angle];
    const std::int64_t n = g_NegSinTable[angle];
    return {c * sx, -n * sy, n * sx, c * sy, scale};
}

// A stretch of plain words of the given length, then a command unless it ends the words,
// in a buffer of exactly that size so that a read past the words is caught.
struct tagExactWords {
    std::unique_ptr<WORD[]> data;
    std::size_t size = 0;

    // The span points into data, so it must not outlive this object.
    std::span<const WORD> Span() const { return {data.get(), size}; }
};

// The vector forms this processor runs, each to be checked against the scalar form.
struct tagNamedKernel {
    const char* name;
    PlainKernel kernel;
};

// A null kernel means that this processor lacks the form. The list may therefore be empty, and the
// callers then skip their test.
std::vector<tagNamedKernel> VectorKernels()
{
    std::vector<tagNamedKernel> kernels;
    for (const tagNamedKernel& k : {tagNamedKernel {"AVX2", VectorKernel()}, tagNamedKernel {"AVX-512BW", WideVectorKernel()}}) {
        if (k.kernel)
            kernels.push_back(k);
    }
    return kernels;
}

// Pattern 0 gives random moves; pattern 1 repeats the largest positive move and any other value
// the largest negative one, so that the sums grow as fast as they can. Only pattern 0 draws from
// rng.
tagExactWords Stretch(std::mt19937& rng, std::size_t length, bool command, int pattern)
{
    std::uniform_int_distribution<int> mx(-127, 127), my(-128, 127);
    tagExactWords w {std::make_unique<WORD[]>(length + (command ? 1 : 0)), length + (command ? 1 : 0)};
    const WORD extreme = pattern == 1 ? MakeMove(127, 127) : MakeMove(-127, -128);
    for (std::size_t i = 0; i < length; ++i)
        w.data[i] = pattern == 0 ? MakeMove(mx(rng), my(rng)) : extreme;
    if (command)
        w.data[length] = MakeCommand(STITCH_CMD_COLOR);
    return w;
}

} // namespace

TEST(ExtentKernel, VectorFormMatchesTheScalarForm)
{
    const std::vector<tagNamedKernel> kernels = VectorKernels();
    if (kernels.empty())
        GTEST_SKIP() << "no vector form on this processor";

    std::mt19937 rng(7);
    const int scales[]
        = {1, 7, 10, 55, 87, 100, 120, 200, 999, 1000, 1190, 5000, 8380, 100000, std::numeric_limits<int>::max()};
    for (int angle = 0; angle < 360; angle += 13) {
        for (int flips = 0; flips < 4; ++flips) {
            for (int scale : scales) {
                SCOPED_TRACE(testing::Message() << "angle " << angle << " flips " << flips << " scale " << scale);
                const std::int64_t sx = flips & 1 ? -1 : 1;
                const std::int64_t sy = flips & 2 ? -1 : 1;
                const std::int64_t c = g_CosTable[angle];
                const std::int64_t n = g_NegSinTable[angle];
                const tagTransform t {c * sx, -n * sy, n * sx, c * sy, scale};
                // Commands appear for about a third of the angle and flip pairs, so long unbroken
                // stretches are covered as well as interrupted ones.
                const std::vector<WORD> words = RandomWords(rng, 3001, (angle + flips) % 3 == 0);

                for (const tagNamedKernel& vector : kernels) {
                    SCOPED_TRACE(vector.name);
                    tagAccumulator expected;
                    // The sums are unsigned and a negative start wraps. Starting away from zero
                    // shows that a kernel continues from the state it is given instead of
                    // resetting it.
                    expected.x = std::uint64_t(-12345);
                    expected.y = 999;
                    expected.maxX = 50;
                    tagAccumulator actual = expected;
                    std::size_t at = 0;
                    // Each call consumes words up to the next command and returns their number,
                    // and the accumulators carry over to the next call. If no command is left, e
                    // reaches the end and the extra step puts at past the size, which ends the
                    // loop.
                    while (at < words.size()) {
                        const std::size_t e = AccumulatePlainScalar(std::span(words).subspan(at), t, expected);
                        ASSERT_EQ(vector.kernel(std::span(words).subspan(at), t, actual), e);
                        at += e + 1; // past the command
                    }
                    ExpectSame(actual, expected);
                }
            }
        }
    }
}

// Each move (1, 2) adds a tenth of coefficient times scale per unit: 10000 * 100 / 10 = 100000 for
// x and twice that for y. The 21 words before the command thus give 21 and 42 times 100000, and a
// span that begins with the command consumes nothing.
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

TEST(ExtentKernel, VectorFormMatchesTheScalarFormAtRandomTransforms)
{
    const std::vector<tagNamedKernel> kernels = VectorKernels();
    if (kernels.empty())
        GTEST_SKIP() << "no vector form on this processor";

    std::mt19937 rng(11);
    std::uniform_int_distribution<int> angles(0, 359), flipsOf(0, 3), percent(0, 99);
    std::uniform_int_distribution<std::int64_t> smallScale(1, 1300), anyScale(1, std::numeric_limits<int>::max());
    // Scales next to the limits of each vector form.
    const std::int64_t edges[] = {1, 5, 9, 10, 11, 15, 1275, 1279, 1280, 1281, 1290, 2147483640};
    for (int round = 0; round < 400; ++round) {
        // Every fifth round takes the next quarter turn: rounds 0, 5, 10 and 15 give 0, 90, 180
        // and 270, then it starts again.
        const int angle = round % 5 == 0 ? 90 * (round / 5 % 4) : angles(rng); // quarter turns too
        const int flips = flipsOf(rng);
        // The first 12 rounds walk through the edge scales. After that each percent(rng) is a
        // fresh draw: 15% are multiples of 10, 5% of the rest come from the whole int range, and
        // the others lie in 1 to 1300.
        const std::int64_t scale = round < int(std::size(edges)) ? edges[round]
            : percent(rng) < 15                                  ? 10 * smallScale(rng)
            : percent(rng) < 5                                   ? anyScale(rng)
                                                                 : smallScale(rng);
        const tagTransform t = TransformAt(angle, flips, scale);
        // Lengths around the tile and lane sizes, and long ones; some stretches end the words.
        const int p = percent(rng);
        // Reuses the one draw p for all the bands: 30% of the lengths are 0 to 99, so empty
        // stretches occur, 30% are 100 to 299, and the rest go up to 4999.
        const std::size_t length = p < 30 ? std::size_t(percent(rng))
            : p < 60                      ? 100 + std::size_t(rng() % 200)
                                          : std::size_t(rng() % 5000);
        const bool command = percent(rng) < 50;
        const int pattern = percent(rng) < 80 ? 0 : 1 + percent(rng) % 2;
        SCOPED_TRACE(testing::Message() << "angle " << angle << " flips " << flips << " scale " << scale << " length "
                                        << length << " pattern " << pattern << (command ? " then a command" : ""));
        const tagExactWords words = Stretch(rng, length, command, pattern);

        tagAccumulator expected;
        // The cast to a signed type comes before the subtraction, so the start lies in -1000000 to
        // 999999; it then wraps into the unsigned sum.
        expected.x = std::uint64_t(std::int64_t(rng() % 2000000) - 1000000);
        expected.y = rng() % 1000;
        // A minimum already below zero must survive when the stretch never goes lower.
        expected.minY = -5;
        const tagAccumulator start = expected;
        // The count is the same with or without a trailing command, as the command itself is not
        // consumed.
        ASSERT_EQ(AccumulatePlainScalar(words.Span(), t, expected), length);
        for (const tagNamedKernel& vector : kernels) {
            SCOPED_TRACE(vector.name);
            tagAccumulator actual = start;
            ASSERT_EQ(vector.kernel(words.Span(), t, actual), length);
            ExpectSame(actual, expected);
        }
    }
}

TEST(ExtentKernel, QuarterTurnsMatchTheScalarFormAtEveryCutOfTheLanes)
{
    const std::vector<tagNamedKernel> kernels = VectorKernels();
    if (kernels.empty())
        GTEST_SKIP() << "no vector form on this processor";

    // Around the shortest stretch the lanes take (32 rows of 8), lane lengths where the last lane
    // is empty, short or longer than a row, the longest stretch of 16-bit lane sums (32 x 248)
    // and beyond; at the extreme moves too, which reach the limit of those sums.
    const std::size_t lengths[] = {255, 256, 257, 263, 264, 279, 280, 300, 511, 512, 513, 744, 961, 962, 991, 992,
        993, 998, 1023, 1024, 1025, 2047, 7935, 7936, 7937, 8191, 15872, 15873, 20000};
    std::mt19937 rng(13);
    for (const std::size_t length : lengths) {
        // Pattern 2 moves y by -128, so 248 moves in one lane sum to -31744. One more row of 8
        // would reach -32768, whose negation no longer fits in 16 bits.
        for (int pattern = 0; pattern < 3; ++pattern) {
            for (const bool command : {false, true}) {
                // Built once per length, pattern and command, so that the four angles measure the
                // same words.
                const tagExactWords words = Stretch(rng, length, command, pattern);
                for (const int angle : {0, 90, 180, 270}) {
                    // The flips follow from the length to vary them without another loop: 255
                    // flips both axes, 256 none.
                    const tagTransform t = TransformAt(angle, int(length % 4), 100);
                    SCOPED_TRACE(testing::Message() << "length " << length << " pattern " << pattern << " angle "
                                                    << angle << (command ? " then a command" : ""));
                    tagAccumulator expected;
                    expected.x = std::uint64_t(-777);
                    const tagAccumulator start = expected;
                    ASSERT_EQ(AccumulatePlainScalar(words.Span(), t, expected), length);
                    for (const tagNamedKernel& vector : kernels) {
                        SCOPED_TRACE(vector.name);
                        tagAccumulator actual = start;
                        ASSERT_EQ(vector.kernel(words.Span(), t, actual), length);
                        ExpectSame(actual, expected);
                    }
                }
            }
        }
    }
}

// The form is settled when the transform is built. Here quarter turns take the axis form at scales
// 100, 250 and 10, but at 113 even angle 0 needs the magic form. At 45 degrees 1279 still goes to
// a vector form and 1281 does not, and a scale of zero or less is left to the scalar form.
TEST(ExtentKernel, PlansTheFormByScale)
{
    struct Case {
        int angle;
        std::int64_t scale;
        VectorForm form;
    } const cases[] = {
        {0, 100, VectorForm::Axis},
        {90, 250, VectorForm::Axis},
        {270, 10, VectorForm::Axis},
        {37, 100, VectorForm::Exact},
        {37, 113, VectorForm::Magic},
        {0, 113, VectorForm::Magic},
        {45, 1279, VectorForm::Magic},
        {45, 1281, VectorForm::Scalar},
        {45, 0, VectorForm::Scalar},
        {45, -10, VectorForm::Scalar},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "angle " << c.angle << " scale " << c.scale);
        EXPECT_EQ(TransformAt(c.angle, 0, c.scale).form, c.form);
    }
    // Coefficients beyond the rotation tables' leave the vector forms.
    EXPECT_EQ(tagTransform(20000, 0, 0, 10000, 100).form, VectorForm::Scalar);
}
