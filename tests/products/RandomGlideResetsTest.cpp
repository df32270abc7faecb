// A host's reset of random settings to every default in one block where only what glides moves, beside the two
// settings.

#include "EveryHosting.h"
#include "EveryProduct.h"
#include "RandomSettingsSurvey.h"

#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace
{
using namespace survey;

/// The formats in which a reset of only what glides is heard (RandomGlideResets).
constexpr HostFormat kGlideResetFormats[] = {{host::Format::Vst2, 44100.0, 512}, {host::Format::Vst2, 44100.0, 4096}};

/// The products whose reset of only what glides still plays louder or steps, each gliding all its settings at once
/// from where they were, which no setting held on their way plays: none now.
constexpr std::array<std::string_view, 0> kGlideResetsNotYetQuiet{};

/// A reset that moves only what glides: the block glides every setting at once from where it was, with no twin's fade.
using RandomGlideResets = RandomSettingsResets;

TEST_P(RandomGlideResets, PlayNoLouderAndStepNoMoreThanEitherSetting)
{
    HearResets(true);
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, RandomGlideResets,
                         testing::ValuesIn(EveryProductIn<Hosting>(kGlideResetFormats)),
                         [](const testing::TestParamInfo<Hosting>& hosting) {
                             return NameOf(*hosting.param.product, hosting.param.host, kGlideResetsNotYetQuiet);
                         });

/// The frequency shifter's far move of the shift under feedback, whose old loop plays on alone until the new one has
/// replayed the input: the old loop went on at the feedback that fell and the delay that faded over the host's block,
/// where no setting plays it, shifting the echoes of one delay round the other, 0.2416 loud against 0.2091 (seed 182,
/// -9,075 Hz under 25.5 % round 125 ms) and steps of 0.0135 against 0.0109 (seed 219, 153 Hz under 56.8 % round
/// 179 ms). And its filter against aliasing, still opening as a high-pass from the second channel's shift of -20.6 Hz
/// where the width's glide had carried that past 0 Hz to 23.9 Hz, started anew as a low-pass and dropped what it
/// lagged with, stepping 0.1060 against 0.0127 at 96 kHz (seed 265). And a shift that leaps to 0 Hz under feedback
/// while the width glides back to 100 % over the host's block: the second channel's new shift started on its own old
/// phase rather than the first's, and stood apart from it for as long as the shift stayed, where the old shape, which
/// joins the new one over a second, weighs the split signal louder, 0.2303 against 0.2166 (seed 193, 301 Hz and a shape
/// of 91 % triangle at 158 % width; 0.1812 now) and 0.2070 against 0.1995 (seed 39). And the flanger's depth that rose
/// towards full within the host's block while its feedback and saturation fell over their echoes' longer fall: the wet
/// signal played at the new depth under nearly the old loop, 0.631 loud against 0.396 (seed 31, depth -13 % to 100 %
/// under -50 % feedback and 57 % saturation; 0.768 through VST 3 in 32-frame blocks, 0.744 at 96 kHz), and 0.508 (seed
/// 63). And the flanger's jet, which fell over the host's block while the depth waited for the loop to fall: the held
/// wet gain rose with it under the ringing loop, 0.433 loud against 0.396 through VST 3 in 32-frame blocks, 0.423 at
/// 96 kHz and 0.421 at 192 kHz (seed 10, depth -180 % turning over to 100 % under 55 % feedback and 67 % saturation,
/// its jet falling from 82 % to none), and 0.905 against 0.835 (seed 58, at 22.05 to 192 kHz, 0.865 to 0.906). And the
/// jet's phase, which went to its new setting over the host's block while the jet waited at its old one: 0.4847 loud
/// against 0.4744 at 96 kHz and 0.5032 against 0.4750 at 192 kHz in 32-frame blocks, in the first two pieces of the
/// host's block (seed 65, depth -53 % to 100 % and jet 53 % to none under 66 % feedback and 63 % saturation).
/// And the flanger's jet that weakened over the host's block under a feedback or a saturation still falling, where
/// the depth stayed at full wet and did not wait: it passed more of the ringing loop, 1.733 loud against 1.459 (seed
/// 171, 43 % to none under 96 % feedback and 91 % saturation; 1.798 through VST 3 in 32-frame blocks, 1.713 and 1.783
/// at 96 kHz, 1.641 against 1.260 at 192 kHz; now 1.332, 1.318, 1.291, 1.284 and 1.172), 0.4435 against 0.3959
/// (seed 162, 98 % to none under -98 % feedback, in all seven formats 0.407 to 0.444; now 0.333 to 0.350), 0.602
/// against 0.553 (seed 214, -57 % to none; now 0.544) and 0.435 against 0.412 (seed 239; now 0.405), and through VST 3
/// in 32-frame blocks 0.4479 against 0.4334 with steps of 0.00905 against 0.00772 and at 192 kHz 0.5436 against 0.4348
/// (seed 474; now 0.3893 against 0.4098 with steps of 0.00557 against 0.00772, and 0.3892 against 0.4103 with steps of
/// 0.00128 against 0.00178 at 192 kHz; 0.3890 against 0.4098 with steps of 0.00557 in 512-frame blocks). And a depth
/// that turned over, or played the line louder, as soon as a saturation had fallen under a loop that hardly feeds back,
/// within the host's block or a little beyond it, while the line still played what the saturated feed had put in:
/// 0.558 against 0.456 at 96 kHz and 192 kHz in 32-frame blocks (seed 151, -100 % wet and 18 % dry to full under
/// 75 % saturation and 0.7 % feedback; now 0.349), and steps of 0.0108 against 0.0083 at 192 kHz (seed 88, 5 % wet
/// to full under 90 % saturation and 16 % feedback; now 0.0047).
/// And the phaser's feedback, which glides over as long as its loop's echoes take to fall, beside a rate, a phase
/// difference or a dry/wet that reach their new settings within the host's block: 0.2696 loud against 0.2625 (seed 44),
/// steps of 0.00963 against 0.00417 (seed 95), 0.4107 loud against 0.3820 in 4,096-frame blocks (seed 102), where the
/// survey heard them beside a way on which the feedback came as far as the rest within the block. And the phaser's
/// sweep ends under a ringing loop beside a phase difference that moved over the same host's block: the chain that took
/// up the new offset at the old ends, with the ends then gliding on for some 80 ms beyond the block under its loop,
/// played 0.3939 loud against 0.3556 and stepped 0.0130 against 0.0063 (seed 102: Min frequency 490 to 400 Hz, Max
/// frequency 233 Hz to 2 kHz, Rate 5.5 to 2 Hz, Phase difference 0.4 to 180 degrees under -0.66 dB of feedback and a
/// shape that joins; now 0.1046 and 0.0017), 0.3875 and 0.0081 in blocks of 4,096 (now 0.1968 and 0.0029). And the
/// ends' fade where the LFO's rate moved with them, whose chains at the old ends played on swept at the new rate: steps
/// of 0.0522 against 0.0247 in 4,096-frame blocks (seed 338, 0.039 Hz to 2 Hz; now 0.0275) and 0.0243 against 0.0189
/// (seed 22, where the phase difference moved too; now 0.0051), and seed 293, where one channel's offset glides along
/// beside the fade. And the ends' fade under a saturation that glides away over the same host's block, through VST 3
/// in 32-frame blocks: the wet signal faded from the chain at the old ends into the one at the new ends under the
/// saturation as it glided, which raises it, so that the new chain came in at the old saturation, far louder than the
/// new settings play it, and the block's first samples stepped 0.0206 against 0.0160 (seed 408: Min frequency 6,186 to
/// 400 Hz, Max frequency 14.7 kHz to 2 kHz, Saturation 39.6 % to none, Dry/wet 53 % to 40 %; now 0.0127), 0.0495
/// against 0.0295 (seed 431, Saturation 90.1 % to none; now 0.0204), 0.0345 against 0.0246 (432; now 0.0177), 0.0401
/// against 0.0283 (452; now 0.0209), 0.0177 against 0.0142 (474; now 0.0110), 0.0277 against 0.0223 (161; now
/// 0.0156), 0.0304 against 0.0244 (225; now 0.0152), 0.0302 against 0.0246 (226; now 0.0167), 0.0500 against 0.0319
/// (296; now 0.0232), 0.0296 against 0.0201 (298; now 0.0149), 0.0225 against 0.0174 (321; now 0.0129) and 0.0305
/// against 0.0187 (326; now 0.0143). Each chain now plays under the dry/wet and the saturation that it stands for, and
/// the fade goes between what the two give.
/// And the phaser's sweep that moves far beside the phase difference under the default feedback, through VST 3 in
/// 32-frame blocks: the chain could not take up the new offsets within the block and lagged on them, and beside that
/// lag the ends glided under the ringing loop, 0.2656 loud against 0.2472 at 192 kHz (seed 402: Max frequency 28.3 Hz
/// to 2 kHz, Min frequency 260 to 400 Hz, the phase difference -52 to 180 degrees; now 0.2023), 0.2614 against 0.2504
/// (455; now 0.2004), 0.2860 against 0.2499 (465; now 0.1786), 0.2916 against 0.2735 (152; now 0.2207), 0.3032
/// against 0.2611 (178; now 0.2129), 0.2826 against 0.2479 (333; now 0.1874) and 0.2742 against 0.2595 (342; now
/// 0.1947), and at 44.1 kHz 0.2703 against 0.2462 (19; now 0.1450), 0.3021 against 0.2832 (64; now 0.1308), 0.3020
/// against 0.2613 (178; now 0.1273), 0.2744 against 0.2597 (342; now 0.1730) and 0.2679 against 0.2498 (465; now
/// 0.1789); at 48 kHz 0.2561 against 0.2465 (19; now 0.1661), 0.3110 against 0.2833 (64; now 0.1305), 0.2999
/// against 0.2607 (178; now 0.1499), 0.2755 against 0.2596 (342; now 0.1704) and 0.2777 against 0.2501 (465; now
/// 0.1783), and at 96 kHz 0.2888 against 0.2611 (178; now 0.1783), 0.2763 against 0.2596 (342; now 0.1762) and 0.2670
/// against 0.2499 (465; now 0.1787). The lag now plays on at the old ends too while its memory settles at the new
/// ones. Where the dry/wet and the saturation moved beside such a lag, the chain that played on at the old corners and
/// feedback was heard at the new mix: 0.8145 against 0.4451 at 192 kHz (seed 269, Dry/wet 19.8 % to 40 %, Saturation
/// 33.4 % to none under a feedback of 97 %; now 0.4386), 0.5618 against 0.4421 at 48 kHz (now 0.3866) and 0.5423
/// against 0.4401 at 96 kHz (now 0.3311), and 0.2758 against 0.2505 with steps of 0.0075 against 0.0068 at 192 kHz
/// (175; now 0.1810 and 0.00067 against 0.00087). It now plays under the mix that it stands for until it fades into
/// the new settings. Seed 163, under a feedback of -0.17 dB, plays 0.2586 against 0.2732 at 44.1 kHz and 0.2511
/// against 0.2504 at 192 kHz (0.2114 and 0.1913 with the ends gliding): its settled memory replays all that the chain
/// heard. The same lags mend seeds drawn beyond those: at 44.1 kHz steps of 0.01634 against 0.01284 (seed 488; now
/// 0.00588), and 0.3524 loud against 0.3211 (641; now 0.1854), 0.3283 against 0.3167 (645; now 0.2923), 0.2864 against
/// 0.2549 (675; now 0.2516) and 0.2831 against 0.2609 (702; now 0.1275); at 192 kHz 0.2679 against 0.2608 (549; now
/// 0.2022), 0.3344 against 0.3215 (641; now 0.1903), 0.3184 against 0.3114 (645; now 0.2936), 0.2715 against 0.2539
/// (675; now 0.2509) and 0.2842 against 0.2614 (702; now 0.2104).
/// And the shifter's second channel, which joins the first one's phase where the width comes back to whole, while the
/// first leaps to its new shift: the join ran at the pitch that the first was heard at, so that the carrier swept from
/// there to the second channel's own over the host's block, unfiltered, through VST 3 in 32-frame blocks steps of
/// 0.0817 against 0.0156 (seed 234, -7,820 Hz to 0 Hz under 41 % at a width of 0.3 %; 0.0059 now) and 0.1626 against
/// 0.1205 (seed 182; 0.0329 against 0.1085 now). Seeds 72 and 238 in 512-frame blocks, 238 and 277 through VST 3 in
/// 32-frame blocks, 191 and 234 at 96 kHz and 12 at 96 kHz in 32-frame blocks, held here before, draw another reset
/// since the step types of the shape are choices, which such a reset leaves at their defaults, and pass.
/// And the auto-pan's and the tremolo's rate, which the LFO takes at once, beside a depth that glides down over the
/// host's block: the shape sweeps at the new rate under nearly the old depth, where the survey heard the reset beside a
/// way on which the rate came no farther than the depth. The auto-pan's smoothed sequencer step, 99.7 % to 40 % depth
/// and 0.0188 Hz to 4 Hz (seed 376), steps 0.00647 against 0.00446 in 512-frame blocks, 0.0100 in 4,096 and 0.0140
/// against 0.00892 at 22.05 kHz; the tremolo's, 97.3 % to 40 % and 0.357 Hz to 4 Hz (seed 370), 0.00389 against
/// 0.00286 in 4,096-frame blocks. Beside a way that takes the rate at once (kOwnWays), from the block's first sample
/// on, where the depth still stands at its old setting: 0.0110, 0.0112, 0.0213 and 0.00486. And at 22.05 kHz the
/// auto-pan's sweep at the new rate under a depth that had hardly left 91 % (seed 529, 0.0157 Hz to 4 Hz), 0.3589 loud
/// against 0.3428 in 512-frame blocks and 0.3910 against 0.3682 in 4,096, beside a way on which the depth came as far
/// as the rate at its first setting after the block's start: 0.3806 and 0.4133 at the new rate under the old depth.
/// And the equalizer's band that moved as its gain fell and its saturation went, whose new design faded in over the
/// host's block at the gain and saturation as they glided, from the old ones, while the old design faded out at those:
/// the block moved as the square of the fade, 1.1462 loud against 1.1180 in 512-frame blocks through either interface
/// (seed 390: Gain +20.6 dB to 0 dB, Soft saturation 88 % to none, band 4's frequency and gain; now 0.9172), 1.1476 in
/// 4,096-frame blocks (now 1.0879) and 1.1468 at 22.05 kHz (now 1.0029), 1.1715 against 1.1352 in 4,096-frame blocks
/// (seed 382, +23.4 dB and 98 %; now 1.0132), and through VST 3 in 32-frame blocks at 192 kHz, where the fade ended
/// at twice its slope, steps of 0.0567 against 0.0446 (seed 382; now 0.0298). Likewise 1.3432 against 1.2978 in
/// 512-frame blocks through either interface (seed 435, +23.5 dB and 84.9 %; now 1.0311), 1.3506 in 4,096-frame blocks
/// (now 1.2612) and 1.3508 at 22.05 kHz (now 1.1557), 1.5286 against 1.4965 in 512- and 4,096-frame blocks (seed 434,
/// +23.4 dB and 67.1 %; now 1.1776 and 1.4541), and at 192 kHz steps of 0.0214 against 0.0110 (seed 452, +16.5 dB;
/// now 0.0102) and 0.0495 against 0.0411 (seed 469, +21.5 dB; now 0.0297) on the first sample after the host's block.
/// And the shifter's feedback that falls to 0 over the host's block while the dry/wet rises to full: what the loop
/// had fed into the quadrature network rang on after the feedback had reached 0, heard at the new full wet, through
/// VST 3 in 32-frame blocks 0.2243 loud against 0.1995 (seed 365, 73 % round 47 ms; 0.1422 now) and 0.2190 at
/// 192 kHz (0.1415 now), 0.3478 against 0.2378 (seed 93; 0.2115 now), 0.2113 against 0.2039 (52; 0.1571 now) and
/// 0.2452 against 0.2339 (80; 0.2371 now); in 512-frame blocks 0.2409 against 0.2275 (102; 0.2285 now), and at 96 kHz
/// 0.2329 against 0.2277 (102; 0.2163 now) and 0.2575 against 0.2384 (217; 0.2310 now). And a shift and a width that
/// the carrier follows from where it stood (kCarriersLeftStanding): at 0 Hz it stands still there, on the old shape
/// while that joins the new one, and the settings on the way taken at once after the same history play as loud as the
/// reset: 0.2394 against 0.2061 (seed 136; 0.2222 now), 0.2069 against 0.1995 (211; 0.1461 now, where a leap's new
/// shift reaches the host's block's end where a glide would) through VST 3 in 32-frame blocks, 0.2533 against 0.2378
/// (93) in 512-frame blocks, 0.2193 against 0.1995 (98) at 96 kHz, and 0.254 to 0.270 against 0.247 in six formats
/// (seed 385). And the shifter's shift that glides down within the host's block beside a dry/wet that rises to full:
/// straight in hertz over a piece of the block, it passed shifts that stand far higher on the Shift control's cube-root
/// scale than the dry/wet had come on its own, under a noisy or harmonic shape; through VST 3 in 32-frame blocks steps
/// of 0.0963 against 0.0694 (seed 227, 968 Hz under 69 % round 350 ms; 0.0247 against 0.0278 now) and 0.0475 against
/// 0.0323 (39; 0.0173 against 0.0175 now), and at 96 kHz 0.0451 against 0.0347 (369; 0.0196 against 0.0199 now),
/// 0.0181 against 0.0149 (238; 0.0046 against 0.0040 now) and 0.2158 loud against 0.2076 (119; 0.2158 against
/// 0.2139 now); in 512-frame blocks through either interface 0.2338 against 0.2128 (seed 27, -69 Hz under 33 % at
/// -45 % width; 0.2357 against 0.2337 now, where the settings on the way taken at once after the same history stand
/// the carrier at 0 Hz where the control's way leaves it). And the shift that leaps to 0 Hz under feedback: its new
/// shift started on the phase that the old one had reached, and left the carrier standing where no setting leaves
/// it, under a shape whose weight depends on where it stands, 0.2274 loud against 0.2070 at 96 kHz in 512-frame
/// blocks (seed 177, -2,978 Hz under 26 % round 844 ms; 0.0814 against 0.1995 now) and 0.2376 against 0.2309 in
/// 512-frame blocks through either interface (453, -2,420 Hz under 44 % round 528 ms at -42 % width; 0.1958 against
/// 0.2094). And in 4,096-frame blocks steps of 0.00643 against 0.00527 (seed 169, 69.9 Hz under 68 % as the delay
/// falls from 90 ms to 10 ms; 0.00351 against 0.00464 now): whether the shift leapt was decided on the delay before
/// the block's new one, so that the first piece of the block headed for 0 Hz and the next came back to 68.3 Hz. And
/// through VST 3 at 96 kHz in 32-frame blocks a shift that leaps to 0 Hz under feedback, whose new shift passes 0 Hz
/// unfiltered at once, where the settings on the way taken at once after the same history open the filter against
/// aliasing at its own pace: 0.2283 loud against 0.2235 (seed 208, -9,349 Hz under 41 %; 0.2283 against 0.2292 now,
/// where those settings are also heard once their filter has opened). And the second channel's shift, the shift
/// times the width, which swings out beyond both ends where the width rises faster than the shift falls: at 96 kHz
/// in 512-frame blocks its filter against aliasing followed the swing from -54 Hz to -168 Hz as a high-pass that
/// closed across the tone of 100 Hz, which fell from 0.081 to nothing within 15 samples, steps of 0.0074 against
/// 0.0047 (seed 238, -1,438 Hz under 45 % round 461 ms at 3.7 % width; 0.00285 against 0.00400 now, where the
/// channel leaps over the host's block to where it ends) and 0.00626 against 0.00407 (669; 0.00190 against 0.00245
/// now). And the second channel that joins the first's phase as the width comes back to whole, while the first
/// glides far: the joined carrier ran at the first's pitch, and through VST 3 in 32-frame blocks swept from
/// -2,935 Hz to 0 Hz past the second channel's filter at -24 Hz, steps of 0.0227 against 0.0136 at 96 kHz (seed 669;
/// 0.00483 now, where it runs at the channel's own pitch) and 0.0293 against 0.0242 at 192 kHz (249; 0.0101 against
/// 0.0123 now). And resets that pass settings on a resonance between the coarse places of their way: 0.2732 loud
/// against 0.2571 at 96 kHz in 512-frame blocks (seed 658; against 0.3391 on the fine grid) and 0.2665 against 0.2610
/// at 22.05 kHz (519; against 0.2753). And the reset in 4,096-frame blocks whose delay grows from 1.1 ms to 10 ms
/// under a feedback that falls from 70.5 % to nothing: the fade of the delay within the loop brought the short delay's
/// echoes round again and again, 0.2922 loud against 0.2730 on the fine grid (seed 277, -15.2 Hz to 0 Hz; 0.2253
/// against 0.2648 now, where the delay leaps with a loop of its own). And the flanger's reset at 192 kHz in 32-frame
/// blocks, whose loop fades from the loop heard into one at the new corners and pre-delay: the depth, which waited for
/// the feedback's fall, turned over within a block on what the old loop still played, steps of 0.00599 against 0.00483
/// (seed 195, -88.7 % to 100 % depth 736 samples after the reset; now 0.00127) and 0.00777 against 0.00587 (465, -136.5
/// % to 100 % after 1,441 samples; now 0.00148). And the utility's reset whose placement goes back to its ends, 24 %
/// left and 60 % right, under a Volume of -5.56 dB and a Gain of +3.67 dB going back to 0 dB: each share that the
/// right output takes of an input stayed between its ends, but the left input's fell behind while the right's rose
/// ahead, so that the tone, alike on both, played 0.2113 loud against 0.2037 (seed 252; 0.1995 now, where the levels
/// move jointly).
const Hosting kNamedGlideResets[] = {
    {&kPirrowenTraits, {host::Format::Vst2, 44100.0, 512}, {182, 219, 39, 193, 72, 238, 102, 93, 385, 27, 453}},
    {&kPirrowenTraits, {host::Format::Vst3, 44100.0, 512}, {385, 27, 453}},
    {&kPirrowenTraits, {host::Format::Vst2, 44100.0, 4096}, {182, 169, 277}},
    {&kPirrowenTraits,
     {host::Format::Vst3, 44100.0, 32},
     {182, 234, 238, 277, 93, 52, 80, 136, 211, 365, 385, 227, 39}},
    {&kPirrowenTraits, {host::Format::Vst2, 96000.0, 512}, {265, 191, 234, 98, 102, 217, 385, 177, 238, 669, 658}},
    {&kPirrowenTraits, {host::Format::Vst2, 22050.0, 512}, {519}},
    {&kPirrowenTraits, {host::Format::Vst2, 96000.0, 32}, {12}},
    {&kPirrowenTraits, {host::Format::Vst3, 96000.0, 32}, {385, 119, 238, 369, 208, 669}},
    {&kPirrowenTraits, {host::Format::Vst3, 192000.0, 32}, {365, 385, 249}},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 512}, {31, 63, 58, 171, 162, 474, 635}},
    {&kSperrowTraits, {host::Format::Vst2, 44100.0, 4096}, {162}},
    {&kSperrowTraits, {host::Format::Vst3, 44100.0, 32}, {31, 10, 58, 171, 162, 214, 239, 474, 635}},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 512}, {31, 58, 171, 162, 239, 635}},
    {&kSperrowTraits, {host::Format::Vst2, 96000.0, 32}, {31, 10, 58, 65, 171, 162, 214, 239, 151, 635}},
    {&kSperrowTraits,
     {host::Format::Vst2, 192000.0, 32},
     {10, 58, 65, 171, 162, 214, 239, 151, 88, 195, 465, 474, 635}},
    {&kSperrowTraits, {host::Format::Vst2, 22050.0, 512}, {58, 162, 635}},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 512}, {44, 84, 95, 102}},
    {&kYelvaroTraits, {host::Format::Vst2, 44100.0, 4096}, {95, 102, 338, 22, 293}},
    {&kYelvaroTraits, {host::Format::Vst3, 44100.0, 32}, {408, 431, 432, 452, 474, 161, 225, 226, 296, 298, 321, 326,
                                                          19,  64,  178, 342, 465, 163, 488, 641, 645, 675, 702}},
    {&kYelvaroTraits,
     {host::Format::Vst3, 192000.0, 32},
     {402, 455, 465, 152, 178, 333, 342, 175, 269, 163, 549, 641, 645, 675, 702}},
    {&kYelvaroTraits, {host::Format::Vst3, 48000.0, 32}, {19, 64, 178, 269, 342, 465}},
    {&kYelvaroTraits, {host::Format::Vst3, 96000.0, 32}, {178, 269, 342, 465}},
    {&kWendrixTraits, {host::Format::Vst2, 44100.0, 512}, {376}},
    {&kWendrixTraits, {host::Format::Vst3, 44100.0, 512}, {376}},
    {&kWendrixTraits, {host::Format::Vst2, 44100.0, 4096}, {376}},
    {&kWendrixTraits, {host::Format::Vst2, 22050.0, 512}, {376}},
    {&kCorvashTraits, {host::Format::Vst2, 44100.0, 4096}, {370}},
    {&kWendrixTraits, {host::Format::Vst2, 22050.0, 512}, {529}},
    {&kWendrixTraits, {host::Format::Vst2, 22050.0, 4096}, {529}},
    {&kTolvanetTraits, {host::Format::Vst2, 44100.0, 512}, {390, 435, 434}},
    {&kTolvanetTraits, {host::Format::Vst3, 44100.0, 512}, {390, 435, 434}},
    {&kTolvanetTraits, {host::Format::Vst2, 44100.0, 4096}, {390, 382, 435, 434}},
    {&kTolvanetTraits, {host::Format::Vst2, 22050.0, 512}, {390, 435}},
    {&kTolvanetTraits, {host::Format::Vst3, 192000.0, 32}, {382, 452, 469}},
    {&kOrvanelTraits, {host::Format::Vst2, 44100.0, 512}, {252}},
};

/// The product, the format and the seeds, so that a filter by the product or the format finds the row.
std::string NameOfNamedGlideReset(const testing::TestParamInfo<Hosting>& hosting)
{
    std::string name = NameOf(*hosting.param.product, hosting.param.host, kGlideResetsNotYetQuiet) + "_seed";
    for (std::size_t k = 0; k < hosting.param.seeds.size(); ++k)
        name += (k > 0 ? "_" : "") + std::to_string(hosting.param.seeds[k]);
    return name;
}

INSTANTIATE_TEST_SUITE_P(NamedGlideResets, RandomGlideResets, testing::ValuesIn(kNamedGlideResets),
                         NameOfNamedGlideReset);

/// The utility's reset of only what glides at high rates in short blocks, which the formats above do not reach, and
/// where it has stepped 0.017 to 0.024 against 0.007: a host's block there spans a few samples of each glide.
const Hosting kHighRateGlideResets[] = {
    {&kOrvanelTraits, {host::Format::Vst2, 96000.0, 32}},
    {&kOrvanelTraits, {host::Format::Vst3, 96000.0, 32}},
    {&kOrvanelTraits, {host::Format::Vst2, 192000.0, 32}},
    {&kOrvanelTraits, {host::Format::Vst3, 192000.0, 32}},
};

INSTANTIATE_TEST_SUITE_P(HighRates, RandomGlideResets, testing::ValuesIn(kHighRateGlideResets),
                         [](const testing::TestParamInfo<Hosting>& hosting) {
                             return NameOf(*hosting.param.product, hosting.param.host, kGlideResetsNotYetQuiet);
                         });
} // namespace
