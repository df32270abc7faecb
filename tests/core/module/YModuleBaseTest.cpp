/*
 * Tests service lookup, the handshake between a host and a loaded library, teardown hooks and the
 * memory functions. For the handshake the program loads its own file: the exported entry point
 * below stores the context it receives and returns whichever module the test has placed in a
 * global.
 */
#include "core/module/YModuleBase.h"

#include "core/module/LibraryState.h"
#include "core/module/SystemLibrary.h"
#include "core/module/YLibraryReference.h"
#include "core/module/YMemoryFunctions.h"
#include "core/object/YException.h"
#include "core/object/YVariant.h"
#include "core/threads/YGlobalLockGuard.h"

#include <gmock/gmock.h>

using testing::ThrowsMessage;

namespace
{
struct PlainModule final : YModuleBase
{
    void Initialize() override {}
};

int64_t Double(YModuleBase& /*module*/, YVariant* arguments)
{
    return 2 * arguments[0].AsInt();
}

// Globals carry data to and from the entry point, which has a fixed signature and cannot see a
// test's local variables.
YModuleBase* moduleToHandOut = nullptr;
YLibraryContext receivedContext;
std::string teardownOrder;
} // namespace

// The test program plays the loaded library as well.
#ifdef _WIN32
extern "C" __declspec(dllexport) YModuleBase* YLibraryDLLInitialize(YLibraryContext* context);
#endif

// Has C linkage so that it can be found by its plain name in the loaded file.
extern "C" YModuleBase* YLibraryDLLInitialize(YLibraryContext* context)
{
    receivedContext = *context;
    return moduleToHandOut;
}

TEST(YModuleBase, FindsServicesByNameInAnyCase)
{
    PlainModule module;
    YVariant argument = YVariant::FromInt(21);
    EXPECT_EQ(module.CallService("Double", &argument), YModuleBase::kNoSuchService);

    module.RegisterService("Double", Double);
    module.RegisterService("YRegisterAllPlugins", Double);
    EXPECT_EQ(module.CallService("DOUBLE", &argument), 42);
    // This name is answered with 0 even though a service is registered under it; reaching Double
    // would have given 42.
    EXPECT_EQ(module.CallService("yregisterallplugins", &argument), 0);
}

TEST(YModuleBase, MeetsALoadedLibraryAndReachesItsServices)
{
    PlainModule host;
    PlainModule guest;
    guest.RegisterService("Double", Double);
    moduleToHandOut = &guest;
    YVariant argument = YVariant::FromInt(4);
    YLibraryReference library;
    // Kept as a callable so that the same call can be tried at each stage: not loaded, loaded, and
    // introduced to the host.
    const auto call = [&] { return CallLibraryService(library, "Double", &argument); };

    EXPECT_FALSE(library.Load("C:/missing.dll"));
    // After the failed load this must leave the reference as it was, still reporting that nothing
    // is loaded.
    host.DLLLoaded(library);
    EXPECT_THAT(call, ThrowsMessage<YException>("Dynamic link library has not been loaded."));

    ASSERT_TRUE(library.Load(system_library::GetFilePath(GetLibraryHandle())));
    // Loading alone is not enough: services can be reached only after DLLLoaded() has run the
    // entry point.
    EXPECT_THAT(call, ThrowsMessage<YException>("The library does not support Quillfern service access."));

    host.DLLLoaded(library);
    EXPECT_EQ(call(), 8);
    EXPECT_EQ(receivedContext.memoryFunctions, &GetMemoryFunctions());
    EXPECT_EQ(receivedContext.globalLock, &GetGlobalLock());
    EXPECT_EQ(receivedContext.name, library.GetFileName());
}

TEST(YModuleBase, RunsEachTeardownHookOnceInReverseEvenIfOneFails)
{
    // The string is global, so text from an earlier run in the same process must be cleared.
    teardownOrder.clear();
    {
        const YModuleBase::TeardownHook first = [] { teardownOrder += "first"; };
        PlainModule module;
        module.AddTeardownHook(first);
        module.AddTeardownHook([] { ThrowError("Expected."); });
        module.AddTeardownHook([] { teardownOrder += "last "; });
        // The second registration of the same hook has no effect. It keeps its first place and so
        // runs last, after the failing hook.
        module.AddTeardownHook(first);
    }
    EXPECT_EQ(teardownOrder, "last first");
}

TEST(YMemoryFunctions, ReallocationAllocatesKeepsAndReleases)
{
    EXPECT_EQ(YMemoryReallocate(nullptr, 0), nullptr);
    auto* block = static_cast<char*>(YMemoryReallocate(nullptr, 1));
    block[0] = 'x';
    // Grown through the function table but released by the direct function, so both must use the
    // same allocator.
    block = static_cast<char*>(GetMemoryFunctions().reallocate(block, 100'000));
    EXPECT_EQ(block[0], 'x');
    // A size of 0 releases the block and returns null, so there is nothing left to free.
    EXPECT_EQ(YMemoryReallocate(block, 0), nullptr);
    EXPECT_THAT([] { YMemoryRelease(nullptr); }, ThrowsMessage<YException>("NULL cannot be released."));
}
