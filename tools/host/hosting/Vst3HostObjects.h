/*
 * Defines the objects that are passed to a plug-in by pointer during calls such as state transfer
 * and block processing. Their lifetime is the host's business: they live on the stack or as
 * members, and reference counting has no effect on them. The host fills or reads their contents
 * directly, while the plug-in goes through the interface methods.
 */
#pragma once

#include "plugin/hosts/vst3/Vst3Interfaces.h"

#include <deque>
#include <vector>

// What a host lends to a VST 3 plug-in.
namespace host
{
/// An object that the host owns, and that outlives whatever references the plug-in takes.
template <typename Interface>
class Lent : public Interface
{
public:
    virtual ~Lent() = default;

    Vst3::Result queryInterface(const Vst3::Uid* id, void** object) override
    {
        return Vst3::AnswerQuery<Vst3::FUnknown, Interface>(id, object, this, this);
    }
    // A constant count, so that a plug-in's final release cannot destroy an object that the host
    // holds by value.
    uint32_t addRef() override { return 1; }
    uint32_t release() override { return 1; }
};

class Application : public Lent<Vst3::IHostApplication>
{
public:
    Vst3::Result getName(Vst3::String128 name) override;
    Vst3::Result createInstance(const Vst3::Uid* classId, const Vst3::Uid* interfaceId, void** object) override;
};

class Stream : public Lent<Vst3::IBStream>
{
public:
    std::vector<uint8_t> bytes;

    Vst3::Result read(void* buffer, int32_t count, int32_t* done) override;
    Vst3::Result write(const void* buffer, int32_t count, int32_t* done) override;
    Vst3::Result seek(int64_t offset, int32_t origin, int64_t* position) override;
    Vst3::Result tell(int64_t* position) override;

private:
    // Shared by reading and writing, so what was just written can be read after a seek back.
    // Filling `bytes` directly leaves it at 0, ready for reading.
    int64_t position_ = 0;
};

class ValueQueue : public Lent<Vst3::IParamValueQueue>
{
public:
    explicit ValueQueue(Vst3::ParamID id) : id_(id) {}

    Vst3::ParamID getParameterId() override { return id_; }
    int32_t getPointCount() override { return static_cast<int32_t>(points_.size()); }
    Vst3::Result getPoint(int32_t index, int32_t* sampleOffset, double* value) override;
    Vst3::Result addPoint(int32_t sampleOffset, double value, int32_t* index) override;

private:
    struct Point
    {
        int32_t sampleOffset;
        double value;
    };

    Vst3::ParamID id_;
    std::vector<Point> points_;
};

class ParameterChanges : public Lent<Vst3::IParameterChanges>
{
public:
    void Add(Vst3::ParamID id, double value, int32_t sampleOffset = 0);

    int32_t getParameterCount() override { return static_cast<int32_t>(queues_.size()); }
    Vst3::IParamValueQueue* getParameterData(int32_t index) override;
    Vst3::IParamValueQueue* addParameterData(const Vst3::ParamID* id, int32_t* index) override;

private:
    // A deque, because appending to it leaves the addresses of existing queues valid. The plug-in
    // may still hold a pointer to one queue while it adds another, which a vector could move.
    std::deque<ValueQueue> queues_;
};

class EventList : public Lent<Vst3::IEventList>
{
public:
    std::vector<Vst3::Event> events;

    int32_t getEventCount() override { return static_cast<int32_t>(events.size()); }
    Vst3::Result getEvent(int32_t index, Vst3::Event* event) override;
    Vst3::Result addEvent(Vst3::Event* event) override;
};
} // namespace host
