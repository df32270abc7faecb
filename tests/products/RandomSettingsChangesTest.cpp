// A host's change of every parameter from random settings to others in one block, beside the two settings.

#include "EveryHosting.h"
#include "EveryProduct.h"
#include "RandomSettingsSurvey.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

namespace
{
using namespace survey;

/// A host's change of every parameter from random settings to others in one block, as a preset that it sends
/// parameter by parameter, or a state that the product loads while it plays: each of the two random settings, and
/// the settings on the way between, bound it as they bound a reset.
using RandomSettingsChanges = RandomSettingsResets;

TEST_P(RandomSettingsChanges, PlayNoLouderAndStepNoMoreThanEitherSetting)
{
    HearResets(false, true);
}

/// The seeds of a product whose change from their random settings to others still plays louder or steps more than
/// both settings and the settings on the way, on the centred tone or on a sided one, with the worst of each.
struct ChangesNotYetQuiet
{
    std::string_view product;
    bool sided;
    std::vector<unsigned> seeds;
};

/// Held by name, so that they run only where asked for (--gtest_also_run_disabled_tests), with their peaks and steps
/// against their bounds: none now.
const std::array<ChangesNotYetQuiet, 0> kChangesNotYetQuiet{};

/// Every product in every format of kResetFormats, on the centred tone or a `sided` one, with its seeds of
/// kResetSeeds that are `held` (kChangesNotYetQuiet), or with those that are not.
std::vector<Hosting> EveryChange(bool sided, bool held)
{
    std::vector<Hosting> hostings;
    for (Hosting hosting : EveryProductIn<Hosting>(kResetFormats))
    {
        hosting.sided = sided;
        const auto named = std::ranges::find_if(kChangesNotYetQuiet, [&](const ChangesNotYetQuiet& one) {
            return one.product == hosting.product->name && one.sided == sided;
        });
        for (const unsigned seed : kResetSeeds)
        {
            const bool isHeld = named != std::end(kChangesNotYetQuiet) && std::ranges::count(named->seeds, seed) > 0;
            if (isHeld == held)
                hosting.seeds.push_back(seed);
        }
        if (!hosting.seeds.empty())
            hostings.push_back(hosting);
    }
    return hostings;
}

std::string NameOfChange(const testing::TestParamInfo<Hosting>& hosting)
{
    return NameOf(*hosting.param.product, hosting.param.host, {});
}

/// Of a table that holds either tone.
std::string NameOfChangeOnItsTone(const testing::TestParamInfo<Hosting>& hosting)
{
    return NameOfChange(hosting) + (hosting.param.sided ? "_Sided" : "");
}

/// The wave shaper's seeds 2 and 7 keep the automatic gain control on and move the mode beside a twin's fade: the
/// effect faded from the old mode at the new gains, at the gain that the old settings had settled on, and played 0.4666
/// against 0.1830 (2, 0.4952 in 4,096-frame blocks) and stepped 0.0929 against 0.0176 (7). Taking the mode at once
/// with the rest, it plays 0.1356 and steps 0.0167.
INSTANTIATE_TEST_SUITE_P(EveryProduct, RandomSettingsChanges, testing::ValuesIn(EveryChange(false, false)),
                         NameOfChange);
INSTANTIATE_TEST_SUITE_P(DISABLED_NotYetQuiet, RandomSettingsChanges, testing::ValuesIn(EveryChange(false, true)),
                         NameOfChange);
INSTANTIATE_TEST_SUITE_P(Sided, RandomSettingsChanges, testing::ValuesIn(EveryChange(true, false)), NameOfChange);
INSTANTIATE_TEST_SUITE_P(DISABLED_SidedNotYetQuiet, RandomSettingsChanges, testing::ValuesIn(EveryChange(true, true)),
                         NameOfChange);

/// Changes that a product hears only after its old settings have played on alone beside a twin
/// (YAudioEffectPlugin::GetLongestUnheardStart()), longer than the survey's window, heard over that wait and the fade
/// after it. The wave shaper's DC blocker switched on under an asymmetric curve settled unheard for 0.25 s and faded in
/// over 1,024 samples, while the new settings played their offset unblocked: seeds 31 1.9001 loud against 1.8318, 66
/// 1.6632 against 1.5087, 103 0.2682 against 0.2400 and 109 4.3808 against 1.7625, on either tone. The old settings
/// now play on until the blocker is heard alone. Seeds 6 and 12 switch its automatic gain control on, whose window of
/// 0.4 s the old settings play on for.
const Hosting kChangesAfterLongWaits[] = {
    {.product = &kOndrevelTraits,
     .host = {host::Format::Vst2, 44100.0, 512},
     .seeds = {6, 12, 31, 66, 103, 109},
     .heardSeconds = 0.5},
    {.product = &kOndrevelTraits,
     .host = {host::Format::Vst2, 44100.0, 512},
     .seeds = {6, 12, 31, 66, 103, 109},
     .sided = true,
     .heardSeconds = 0.5},
};

INSTANTIATE_TEST_SUITE_P(LongWaits, RandomSettingsChanges, testing::ValuesIn(kChangesAfterLongWaits),
                         NameOfChangeOnItsTone);

/// Changes beyond kResetSeeds. The frequency shifter's seed 173 switches synchronisation on, to a delay of 229
/// samples under 74.9 % feedback, beside a new shape: every channel's loop starts anew, and over the echoes' fall the
/// new loops replayed the input on the old shape at the new settings, where neither setting plays it, and rang up to
/// the loop's ceiling: steps of 0.1796 against 0.00295 in 512-frame blocks through either interface (now 0.00266
/// against 0.00266), 0.1278 against 0.00270 in 4,096-frame blocks (0.00266), 0.1493 against 0.00732 through VST 3 in
/// 32-frame blocks (0.00494) and 0.5286 against 0.00151 at 96 kHz (0.00122 against 0.00122); on the sided tone through
/// VST 3 in 32-frame blocks 0.753 against 0.0312 (0.0257 against 0.0262) and at 96 kHz 1.850 against 0.0701 (0.0815
/// against 0.0697, within the leeway). Seed 105 in 4,096-frame blocks, on either tone, 0.0904 against 0.0548 (0.0370
/// against 0.0370). Seed 173 on the sided tone in 512-frame blocks through either interface and in 4,096-frame blocks:
/// its new settings alone run away, since their loop's gain passes 1 (Feedback 74.9 % round 229 samples, a shape with
/// an offset of 0.68, the second channel at -1,033 Hz), sample for sample as a plain loop of the same shifting without
/// the ceiling does until the ceiling bends it at 4.4. Held from the start, they step ever more towards the window's
/// end, by 1.42 times every 0.1 s (0.0270 at 0.2 s, 0.0785 at 0.5 s, 0.501 at 1 s), and by 0.0246 to 0.0405 at 0.19 s
/// where the tone starts elsewhere in its cycle (0.0466 to 0.0714 in 4,096-frame blocks), while the change, which
/// plays what they play taken at once after the same history, sample for sample, steps 0.0364 (0.0817) against the
/// 0.0265 (0.0513) of the start at phase 0; against those settings held on the tone starting at nine places in its
/// cycle, 0.0364 against 0.0403 (0.0817 against 0.0714, within the leeway).
const Hosting kNamedChanges[] = {
    {&kPirrowenTraits, {host::Format::Vst2, 44100.0, 512}, {173}},
    {&kPirrowenTraits, {host::Format::Vst3, 44100.0, 512}, {173}},
    {&kPirrowenTraits, {host::Format::Vst2, 44100.0, 4096}, {173, 105}},
    {&kPirrowenTraits, {host::Format::Vst3, 44100.0, 32}, {173}},
    {&kPirrowenTraits, {host::Format::Vst2, 96000.0, 512}, {173}},
    {.product = &kPirrowenTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seeds = {173}, .sided = true},
    {.product = &kPirrowenTraits, .host = {host::Format::Vst3, 44100.0, 512}, .seeds = {173}, .sided = true},
    {.product = &kPirrowenTraits, .host = {host::Format::Vst2, 44100.0, 4096}, .seeds = {173, 105}, .sided = true},
    {.product = &kPirrowenTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seeds = {173}, .sided = true},
    {.product = &kPirrowenTraits, .host = {host::Format::Vst2, 96000.0, 512}, .seeds = {173}, .sided = true},
};

INSTANTIATE_TEST_SUITE_P(NamedChanges, RandomSettingsChanges, testing::ValuesIn(kNamedChanges), NameOfChangeOnItsTone);

/// The utility's changes of seeds beyond kResetSeeds whose new chain fills its delay lines anew from the recent input.
/// Seed 151 at 96 kHz switches the DC blocker on at a quality of 3.8 % with the rest: the blocker, restarted on the
/// oldest frame that the lines keep, let its start out of them, 0.4184 loud against 0.3960; it now settles on the
/// recent input before what it gives the lines.
/// The rest start or keep a delay longer than the DC blocker's longest settle, which the recent input once reached no
/// further back than: the lines were not filled anew, and what they held of the old levels, or the first sample held,
/// left them through the new stages after the delay. Each peak against its bound, and in brackets the peak now: seed
/// 62 delays by 20,342 samples into a formula, 1.3617 against 1.3176 (1.3176); 100 0.7755 against 0.6995 (0.7046), 166
/// 0.1807 against 0.1005 (0.1005), 199 1.0, the formula's limit, against 0.9199 (0.4685); at 96 kHz 28 0.9928 against
/// 0.9642 (0.9824), 51 0.2830 against 0.2580 (0.0986), 75 0.0996 against 0.0490 (4e-6), 100 0.7722 against 0.7000
/// (0.6996), 166 0.1835 against 0.1005 (0.1005), 199 1.0 against 0.9199 (0.4685); on the sided tone in 4,096-frame
/// blocks 62 1.3533 against 1.3162 (1.3161) and 75 0.0919 against 0.0644 (5e-6); through VST 3 in 32-frame blocks,
/// where the lines fill over many blocks while the old chain plays on, 62 1.3444 against 1.3162 (1.3162) and 199 1.0
/// against 0.9199 (0.4685).
/// Seeds 44, 53, 70, 71, 124, 149, 183, 186 and 189 move the levels before the detectors and switch Math, its base, the
/// formula or the coder after them: the detectors that ran on kept what they had measured at the old levels, and one
/// switched on took up the first sample that it heard, which the new stages after them played: 44 1.0, the formula's
/// limit, against 0.8933 (0.8933), 70 0.9333 against 0.2519 (0.2179), 71 1.4774 against 1.4368 (1.4368), 124 1.6897
/// against 1.6406 (1.6406), 149 26.04 against 9.22 (8.91), 183 1.2337 against 1.1888 (1.1842), 189 0.8157 against
/// 0.7308 (0.7300); on the sided tone 186 1.6081 against 0.9252 (0.9252); through VST 3 in 32-frame blocks 53 1.4364
/// against 1.2317 (0.7441); at 96 kHz on the sided tone 186 1.8095 against 0.9250 (0.9250) and 189 0.8247 against
/// 0.7605 (0.7602), where the detectors hear the recent input for as long as they take to settle.
/// Seeds 315 and 400 switch on a delay of seconds beside a louder Gain, with nothing after it that shapes what it
/// gives: its lines held the first sample that they took in, at the new levels, for as long as they delayed, 315 0.7552
/// against 0.0117 (0.0104) and 400 2.0320 against 0.2395 (0.0270); through VST 3 in 32-frame blocks on the sided tone
/// 315 1.3261 against 0.0084 (0.0075) and 400 0.3017 against 0.1667 (0.0237).
const Hosting kUtilityChanges[] = {
    {.product = &kOrvanelTraits,
     .host = {host::Format::Vst2, 44100.0, 512},
     .seeds = {44, 62, 70, 71, 100, 124, 149, 166, 183, 189, 199, 315, 400}},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seeds = {186}, .sided = true},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 96000.0, 512}, .seeds = {28, 51, 75, 100, 151, 166, 199}},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 96000.0, 512}, .seeds = {186, 189}, .sided = true},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst2, 44100.0, 4096}, .seeds = {62, 75}, .sided = true},
    {.product = &kOrvanelTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seeds = {53}},
    {.product = &kOrvanelTraits,
     .host = {host::Format::Vst3, 44100.0, 32},
     .seeds = {62, 199, 315, 400},
     .sided = true},
};

INSTANTIATE_TEST_SUITE_P(UtilityChanges, RandomSettingsChanges, testing::ValuesIn(kUtilityChanges),
                         NameOfChangeOnItsTone);

/// The stereo expander's change of seed 183 at 96 kHz on the sided tone redesigns its band from 1,451 Hz to 257 Hz at
/// a resonance of 38 % to 9,002 Hz to 6,885 Hz at 95 %, which the old band fades into: the new design rang from the
/// old one's memory, taken up as if heard alone from its first sample, in steps of 0.00175 against 0.00131; taken up
/// as a faded design, 0.00132; heard from rest over the recent input, 0.00131, the new settings' own step.
/// Seed 391 through VST 3 in 32-frame blocks on the sided tone redesigns it from a low-pass at 127 Hz under a high-pass
/// at 17.3 kHz to a band from 1,683 Hz to 2,129 Hz, while the delay goes from 3.3 ms to 6.5 ms and its depth rises
/// from 14.8 to 91.6 %: the new design, taken up from the old one's memory, rang at its corners as the fade let it in,
/// and the delay lines gave the ring back at their new depth, in steps of 0.00359 against 0.00288; heard from rest
/// over the recent input, it steps 0.00286, as the new settings do.
const Hosting kBandRedesigns[] = {
    {.product = &kGulvaneTraits, .host = {host::Format::Vst2, 96000.0, 512}, .seeds = {183}, .sided = true},
    {.product = &kGulvaneTraits, .host = {host::Format::Vst3, 44100.0, 32}, .seeds = {391}, .sided = true},
};

INSTANTIATE_TEST_SUITE_P(BandRedesigns, RandomSettingsChanges, testing::ValuesIn(kBandRedesigns),
                         NameOfChangeOnItsTone);

/// The band-pass's change of seed 315 from a high-pass of 84 dB an octave at 26.5 Hz to one of 48 dB an octave at
/// 18.8 kHz and Q 93, under a gain raised from -15.6 dB to +20.7 dB: the new cascade warms up unheard from rest, and
/// its resonance so near the Nyquist frequency decays by e in 35 ms, where a warm-up counted from its prototype's
/// decay waited as long as 5.7 ms would need. It still rang through the fade, in steps of 0.0068 against 0.0019, and
/// of 0.0142 on the sided tone. The warm-up, counted from the cascade as designed, now lasts longer than the survey's
/// window, over which the change is heard.
const Hosting kChangesThroughLongWarmUps[] = {
    {.product = &kQuorvelTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seeds = {315}, .heardSeconds = 0.5},
    {.product = &kQuorvelTraits,
     .host = {host::Format::Vst2, 44100.0, 512},
     .seeds = {315},
     .sided = true,
     .heardSeconds = 0.5},
    {.product = &kQuorvelTraits, .host = {host::Format::Vst2, 44100.0, 4096}, .seeds = {315}, .heardSeconds = 0.5},
    {.product = &kQuorvelTraits,
     .host = {host::Format::Vst3, 44100.0, 32},
     .seeds = {315},
     .sided = true,
     .heardSeconds = 0.5},
};

INSTANTIATE_TEST_SUITE_P(ThroughLongWarmUps, RandomSettingsChanges, testing::ValuesIn(kChangesThroughLongWarmUps),
                         NameOfChangeOnItsTone);

/// The pitch corrector's changes whose wet signal, detuned by its width, beats against the dry one more slowly than the
/// survey's window lasts, heard over a whole beat: within 8,192 frames the change stood at a crest of its beat where
/// the new settings held from the start had not yet reached theirs. Seed 104 (a width of 30.7 cents, 20 % wet) played
/// 0.2320 against 0.2186 there, and seed 173 (28.7 cents, 49 % dry) 0.2611 against 0.2495; over 0.6 s the settings
/// reach 0.2326 and 0.2611. Seeds 211, 239, 281 and 381 beat more slowly still, in every format on either tone: seed
/// 381 (a width of 18.1 cents, 90 % dry) played 0.3788 against 0.3690 over 8,192 frames, and still over 0.9 s, and
/// seed 211 (14.8 cents) 0.3875 against 0.3665 in 4,096-frame blocks; over 1.2 s the settings reach 0.3788 and 0.3872.
const Hosting kChangesOverABeat[] = {
    {.product = &kIlderockTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seeds = {104, 173}, .heardSeconds = 0.6},
    {.product = &kIlderockTraits,
     .host = {host::Format::Vst2, 96000.0, 512},
     .seeds = {104, 173},
     .sided = true,
     .heardSeconds = 0.6},
    {.product = &kIlderockTraits,
     .host = {host::Format::Vst2, 44100.0, 4096},
     .seeds = {211, 239, 281, 381},
     .heardSeconds = 1.2},
    {.product = &kIlderockTraits,
     .host = {host::Format::Vst3, 44100.0, 32},
     .seeds = {211, 239, 281, 381},
     .sided = true,
     .heardSeconds = 1.2},
    {.product = &kIlderockTraits,
     .host = {host::Format::Vst2, 96000.0, 512},
     .seeds = {211, 239, 281, 381},
     .heardSeconds = 1.2},
};

INSTANTIATE_TEST_SUITE_P(OverABeat, RandomSettingsChanges, testing::ValuesIn(kChangesOverABeat), NameOfChangeOnItsTone);

/// The flanger's change of seed 88 beside its mode, under -71 % feedback and an LFO of 0.052 Hz that stands near the
/// far end of its sweep: the old settings played on alone for as long as the loop's echoes take to fall where each
/// round lasts the sweep's mean read, 6,594 samples, while the new loop still echoed the leap of its saturation from 90
/// % to 14 % once every 817 samples, and the fade let the echo after it through, in steps of 0.00655 against 0.00428.
/// They now wait for as long as the echoes take to fall at the sweep's farthest read, and the fade steps 0.00320
/// against 0.00333.
const Hosting kChangesUnderSlowSweeps[] = {
    {.product = &kSperrowTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seeds = {88}, .heardSeconds = 0.8},
    {.product = &kSperrowTraits,
     .host = {host::Format::Vst2, 96000.0, 512},
     .seeds = {88},
     .sided = true,
     .heardSeconds = 0.8},
};

INSTANTIATE_TEST_SUITE_P(UnderSlowSweeps, RandomSettingsChanges, testing::ValuesIn(kChangesUnderSlowSweeps),
                         NameOfChangeOnItsTone);

/// The flanger's change of seed 97 beside its synchronised length, from a pre-delay of 2.2 ms to one of 19 ms under
/// 69 % feedback: what the old settings had fed the pre-delay still reached the new loop once the old settings had
/// stopped playing on alone, which waited only for the swept line of 0.001 ms to flush, and it swelled to 0.644 in
/// steps of 0.0105 against 0.0074. The old settings now play on until the pre-delay has passed it too: 0.512, in
/// steps of 0.0085.
/// Seed 216 switches the mode to Tape 2 beside a pre-delay from 6.2 ms to 19 ms under a feedback from -72 % to 66 %
/// and a jet read from a stepped shape: the effect took everything at once but the pre-delay, which its next block
/// found leaping and faded the loop heard into a new one over 0.2 s, the leaving loop at the old depth and jet, and the
/// twin's fade into that stepped 0.0144 against 0.0058 at 96 kHz. Taken at once with the rest, the change steps 0.0055,
/// the new settings' own largest step.
const Hosting kChangesThroughPreDelays[] = {
    {.product = &kSperrowTraits, .host = {host::Format::Vst2, 44100.0, 512}, .seeds = {97}},
    {.product = &kSperrowTraits, .host = {host::Format::Vst2, 96000.0, 512}, .seeds = {97, 216}, .sided = true},
    {.product = &kSperrowTraits, .host = {host::Format::Vst2, 96000.0, 512}, .seeds = {216}},
};

INSTANTIATE_TEST_SUITE_P(ThroughPreDelays, RandomSettingsChanges, testing::ValuesIn(kChangesThroughPreDelays),
                         NameOfChangeOnItsTone);
/// The compressor's changes of seeds beyond kResetSeeds from settings whose slow attack, 350 ms to 706 ms, had not yet
/// brought the level up to the tone when the change came to faster ones, under gains up to 46 dB higher: the detectors
/// went on from that level at the new speeds, and the new settings' curve and makeup lifted it louder than either
/// setting until the new attack had caught up, seed 166 21.52 loud against 18.08 in every format, on either tone. The
/// detectors now take up the new speeds where those would stand on what they heard; at 192 kHz too, where a replay
/// steps over the means of several powers heard, the more of them the shorter the block.
std::vector<Hosting> CompressorChanges()
{
    std::vector<HostFormat> formats(std::begin(kResetFormats), std::end(kResetFormats));
    formats.push_back({host::Format::Vst3, 192000.0, 32});
    formats.push_back({host::Format::Vst2, 192000.0, 512});
    std::vector<Hosting> hostings;
    for (const bool sided : {false, true})
    {
        for (const HostFormat& host : formats)
            hostings.push_back(
                {.product = &kHaldeenTraits, .host = host, .seeds = {80, 126, 166, 185, 249, 313}, .sided = sided});
    }
    return hostings;
}

INSTANTIATE_TEST_SUITE_P(CompressorChanges, RandomSettingsChanges, testing::ValuesIn(CompressorChanges()),
                         NameOfChangeOnItsTone);

/// The noise generator's changes whose sound is drawn elsewhere in its sequence than the settings held from the start
/// draw theirs: from clicks or stairs, which draw a second number where one sounds, or into pink noise, whose filter
/// starts from where the change leaves it. Held to those settings alone, each peaked or stepped beyond both in one
/// format or more, as another draw of the same noise does: seed 319 (stairs at 0.62 % to clicks at 0.04 %) 0.2538 loud
/// against 0.2027 in 512-frame blocks, seed 216 (clicks at 71.9 % to pink noise) 0.7764 against 0.6841 at 96 kHz. Each
/// setting is now also heard drawing on from the change's own running state, into whose sound the change fades.
std::vector<Hosting> NoiseChanges()
{
    const std::vector<unsigned> seeds{15,  36,  51,  122, 125, 148, 152, 159, 173, 182, 204, 210, 216, 228,
                                      236, 258, 306, 319, 326, 330, 335, 337, 354, 379, 384, 387, 393};
    std::vector<Hosting> hostings;
    for (const bool sided : {false, true})
    {
        for (const HostFormat& host : kResetFormats)
            hostings.push_back({.product = &kFelzarinTraits, .host = host, .seeds = seeds, .sided = sided});
    }
    return hostings;
}

INSTANTIATE_TEST_SUITE_P(NoiseDraws, RandomSettingsChanges, testing::ValuesIn(NoiseChanges()), NameOfChangeOnItsTone);
} // namespace
