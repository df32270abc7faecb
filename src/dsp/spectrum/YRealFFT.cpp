#include "dsp/spectrum/YRealFFT.h"

#include "dsp/primitives/DenormalGuard.h"
#include "dsp/primitives/FloatArrays.h"
#include "dsp/primitives/PrimCpuLevel.h"
#include "dsp/primitives/Vector.h"
#include "dsp/primitives/fft/FFT.h"

#include <bit>
#include <map>
#include <mutex>
#include <new>
#include <tuple>
#include <vector>

namespace
{
/// The tables of one size and scaling. They never change once made, so every transform of that kind shares them:
/// making them is much of the cost of building an effect, whose modulators and readers each hold transforms.
/// They last as long as the library. Tables run the code of the processor level in force when they were made, whose
/// results differ from another level's in the last bits, so each level has its own: a transform then gives the same
/// bits whichever transform of its size came first.
std::shared_ptr<const FFTSpecRealF32> ShareTables(int order, int scaling)
{
    static std::mutex mutex;
    static std::map<std::tuple<std::int32_t, int, int>, std::shared_ptr<const FFTSpecRealF32>> made;

    const std::lock_guard lock(mutex);
    std::shared_ptr<const FFTSpecRealF32>& tables = made[{PrimCpuLevel, order, scaling}];
    if (tables == nullptr)
    {
        FFTSpecRealF32* spec = nullptr;
        if (FFTInitRealF32(&spec, order, scaling, 1) != kPrimOk)
            throw std::bad_alloc();
        tables = std::shared_ptr<FFTSpecRealF32>(spec, [](FFTSpecRealF32* owned) { FFTFreeRealF32(owned); });
    }
    return tables;
}
} // namespace

struct YRealFFT::Plan
{
    Plan(int size, Inverse inverse)
    {
        const int order = std::bit_width(static_cast<unsigned>(size)) - 1;
        tables = ShareTables(order, inverse == Inverse::Normalised ? FFTScaleInverse : FFTScaleNone);

        int bytes = 0;
        FFTGetBufferSizeRealF32(tables.get(), &bytes);
        work.resize(bytes);
    }

    std::shared_ptr<const FFTSpecRealF32> tables;
    std::vector<uint8_t> work; ///< this transform's own
};

YRealFFT::YRealFFT(Inverse inverse) noexcept : inverse_(inverse)
{
}

YRealFFT::YRealFFT(const YRealFFT& other) : scale(other.scale), inverse_(other.inverse_)
{
    SetSize(other.size_);
}

YRealFFT& YRealFFT::operator=(const YRealFFT& other)
{
    if (inverse_ != other.inverse_)
        SetSize(0);
    inverse_ = other.inverse_;
    scale = other.scale;
    SetSize(other.size_);
    return *this;
}

YRealFFT::~YRealFFT() = default;

void YRealFFT::SetSize(int size)
{
    if (size == size_)
        return;
    plan_ = size > 0 ? std::make_unique<Plan>(size, inverse_) : nullptr;
    size_ = size;
}

void YRealFFT::Forward(std::span<float> frame) noexcept
{
    Forward(frame, frame);
}

void YRealFFT::Forward(std::span<const float> input, std::span<float> output) noexcept
{
    // The transform reads its input once, into its output, so one in place takes the same steps.
    FFTForwardRealF32(input.data(), output.data(), plan_->tables.get(), plan_->work.data());
    AddDenormalGuard(output.first(size_));
}

void YRealFFT::Backward(std::span<float> frame) noexcept
{
    FFTInverseRealF32(frame.data(), plan_->tables.get(), plan_->work.data());
    if (scale != 1.0f)
        ScaleCopy(frame.data(), frame.data(), size_, scale);
}

void YRealFFT::Convolve(std::span<float> frame, std::span<const float> kernelSpectrum) noexcept
{
    Convolve(frame, frame, kernelSpectrum);
}

void YRealFFT::Convolve(std::span<const float> input, std::span<float> output,
                        std::span<const float> kernelSpectrum) noexcept
{
    Forward(input, output);
    output[0] *= kernelSpectrum[0];
    output[1] *= kernelSpectrum[1];
    VecMulC32(output.data() + 2, kernelSpectrum.data() + 2, output.data() + 2, size_ / 2 - 1);
    Backward(output);
}
