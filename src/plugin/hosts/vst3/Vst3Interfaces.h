#pragma once

#include "plugin/hosts/vst3/Vst3Records.h"

namespace Vst3
{
struct IPlugView;

// What a host implements

struct IHostApplication : FUnknown
{
    static constexpr Uid iid{0x58E595CC, 0xDB2D4969, 0x8B6AAF8C, 0x36A664E5};

    virtual Result getName(String128 name) = 0;
    virtual Result createInstance(const Uid* classId, const Uid* interfaceId, void** object) = 0;
};

struct IComponentHandler : FUnknown
{
    static constexpr Uid iid{0x93A0BEA3, 0x0BD045DB, 0x8E890B0C, 0xC1E46AC6};

    virtual Result beginEdit(ParamID id) = 0;
    virtual Result performEdit(ParamID id, double value) = 0;
    virtual Result endEdit(ParamID id) = 0;
    virtual Result restartComponent(int32_t flags) = 0;
};

struct IBStream : FUnknown
{
    static constexpr Uid iid{0xC3BF6EA2, 0x30994752, 0x9B6BF990, 0x1EE33E9B};

    virtual Result read(void* buffer, int32_t count, int32_t* done) = 0;
    virtual Result write(const void* buffer, int32_t count, int32_t* done) = 0;

    /// `origin` is 0 for the start, 1 for the position, 2 for the end.
    virtual Result seek(int64_t offset, int32_t origin, int64_t* position) = 0;
    virtual Result tell(int64_t* position) = 0;
};

struct IParamValueQueue : FUnknown
{
    static constexpr Uid iid{0x01263A18, 0xED074F6F, 0x98C9D356, 0x4686F9BA};

    virtual ParamID getParameterId() = 0;
    virtual int32_t getPointCount() = 0;
    virtual Result getPoint(int32_t index, int32_t* sampleOffset, double* value) = 0;
    virtual Result addPoint(int32_t sampleOffset, double value, int32_t* index) = 0;
};

struct IParameterChanges : FUnknown
{
    static constexpr Uid iid{0xA4779663, 0x0BB64A56, 0xB44384A8, 0x466FEB9D};

    virtual int32_t getParameterCount() = 0;
    virtual IParamValueQueue* getParameterData(int32_t index) = 0;
    virtual IParamValueQueue* addParameterData(const ParamID* id, int32_t* index) = 0;
};

struct IEventList : FUnknown
{
    static constexpr Uid iid{0x3A2C4214, 0x346349FE, 0xB2C4F397, 0xB9695A44};

    virtual int32_t getEventCount() = 0;
    virtual Result getEvent(int32_t index, Event* event) = 0;
    virtual Result addEvent(Event* event) = 0;
};

struct IPlugFrame : FUnknown
{
    static constexpr Uid iid{0x367FAF01, 0xAFA94693, 0x8D4DA2A0, 0xED0882A3};

    virtual Result resizeView(IPlugView* view, ViewRect* size) = 0;
};

// What a plug-in implements

struct IPluginFactory : FUnknown
{
    static constexpr Uid iid{0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F};

    virtual Result getFactoryInfo(PFactoryInfo* info) = 0;
    virtual int32_t countClasses() = 0;
    virtual Result getClassInfo(int32_t index, PClassInfo* info) = 0;
    virtual Result createInstance(const Uid* classId, const Uid* interfaceId, void** object) = 0;
};

struct IPluginFactory2 : IPluginFactory
{
    static constexpr Uid iid{0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB};

    virtual Result getClassInfo2(int32_t index, PClassInfo2* info) = 0;
};

struct IPluginFactory3 : IPluginFactory2
{
    static constexpr Uid iid{0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931};

    virtual Result getClassInfoUnicode(int32_t index, PClassInfoW* info) = 0;
    virtual Result setHostContext(FUnknown* context) = 0;
};

struct IPluginBase : FUnknown
{
    static constexpr Uid iid{0x22888DDB, 0x156E45AE, 0x8358B348, 0x08190625};

    virtual Result initialize(FUnknown* context) = 0;
    virtual Result terminate() = 0;
};

struct IComponent : IPluginBase
{
    static constexpr Uid iid{0xE831FF31, 0xF2D54301, 0x928EBBEE, 0x25697802};

    virtual Result getControllerClassId(Uid* classId) = 0;
    virtual Result setIoMode(int32_t mode) = 0;
    virtual int32_t getBusCount(MediaType media, BusDirection direction) = 0;
    virtual Result getBusInfo(MediaType media, BusDirection direction, int32_t index, BusInfo* info) = 0;
    virtual Result getRoutingInfo(RoutingInfo* input, RoutingInfo* output) = 0;
    virtual Result activateBus(MediaType media, BusDirection direction, int32_t index, Bool active) = 0;
    virtual Result setActive(Bool active) = 0;
    virtual Result setState(IBStream* stream) = 0;
    virtual Result getState(IBStream* stream) = 0;
};

struct IAudioProcessor : FUnknown
{
    static constexpr Uid iid{0x42043F99, 0xB7DA453C, 0xA569E79D, 0x9AAEC33D};

    virtual Result setBusArrangements(SpeakerArrangement* inputs, int32_t inputCount, SpeakerArrangement* outputs,
                                      int32_t outputCount) = 0;
    virtual Result getBusArrangement(BusDirection direction, int32_t index, SpeakerArrangement* arrangement) = 0;
    virtual Result canProcessSampleSize(SampleSize size) = 0;
    virtual uint32_t getLatencySamples() = 0;
    virtual Result setupProcessing(ProcessSetup* setup) = 0;
    virtual Result setProcessing(Bool processing) = 0;
    virtual Result process(ProcessData* data) = 0;
    virtual uint32_t getTailSamples() = 0;
};

struct IConnectionPoint : FUnknown
{
    static constexpr Uid iid{0x70A4156F, 0x6E6E4026, 0x989148BF, 0xAA60D8D1};

    virtual Result connect(IConnectionPoint* other) = 0;
    virtual Result disconnect(IConnectionPoint* other) = 0;
    virtual Result notify(FUnknown* message) = 0;
};

struct IEditController : IPluginBase
{
    static constexpr Uid iid{0xDCD7BBE3, 0x7742448D, 0xA874AACC, 0x979C759E};

    virtual Result setComponentState(IBStream* stream) = 0;
    virtual Result setState(IBStream* stream) = 0;
    virtual Result getState(IBStream* stream) = 0;
    virtual int32_t getParameterCount() = 0;
    virtual Result getParameterInfo(int32_t index, ParameterInfo* info) = 0;
    virtual Result getParamStringByValue(ParamID id, double value, String128 text) = 0;
    virtual Result getParamValueByString(ParamID id, const char16_t* text, double* value) = 0;
    virtual double normalizedParamToPlain(ParamID id, double value) = 0;
    virtual double plainParamToNormalized(ParamID id, double value) = 0;
    virtual double getParamNormalized(ParamID id) = 0;
    virtual Result setParamNormalized(ParamID id, double value) = 0;
    virtual Result setComponentHandler(IComponentHandler* handler) = 0;
    virtual IPlugView* createView(const char* name) = 0;
};

struct IMidiMapping : FUnknown
{
    static constexpr Uid iid{0xDF0FF9F7, 0x49B74669, 0xB63AB732, 0x7ADBF5E5};

    virtual Result getMidiControllerAssignment(int32_t bus, int16_t channel, int16_t controller, ParamID* id) = 0;
};

struct IPlugView : FUnknown
{
    static constexpr Uid iid{0x5BC32507, 0xD06049EA, 0xA6151B52, 0x2B755B29};

    virtual Result isPlatformTypeSupported(const char* type) = 0;
    virtual Result attached(void* parent, const char* type) = 0;
    virtual Result removed() = 0;
    virtual Result onWheel(float distance) = 0;
    virtual Result onKeyDown(char16_t character, int16_t key, int16_t modifiers) = 0;
    virtual Result onKeyUp(char16_t character, int16_t key, int16_t modifiers) = 0;
    virtual Result getSize(ViewRect* size) = 0;
    virtual Result onSize(ViewRect* size) = 0;
    virtual Result onFocus(Bool focused) = 0;
    virtual Result setFrame(IPlugFrame* frame) = 0;
    virtual Result canResize() = 0;
    virtual Result checkSizeConstraint(ViewRect* size) = 0;
};
} // namespace Vst3
