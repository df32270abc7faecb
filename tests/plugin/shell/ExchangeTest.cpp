/*
 * Runs a preset exchange against a local HTTP server and works its message boxes from queued
 * callbacks. The callbacks are set up before the button is released, since the calls that follow
 * may block.
 */
#include "ExchangeTest.h"

#include "data/network/MakerServer.h"
#include "data/streams/YMemoryStream.h"
#include "gui/controls/YControlContent.h"
#include "gui/dialogs/messages/YMessageDialogWindow.h"
#include "presets/store/YPresetStore.h"
#include "support/data/HeldHostLookup.h"
#include "support/data/LoopbackHttpServer.h"

ExchangeTest::ExchangeTest(double scale) : StyledTest(scale)
{
}

ExchangeTest::~ExchangeTest() = default;

void ExchangeTest::ServeNewPreset()
{
    const std::string xml = R"(<x><preset name="New" ExchangeIndex="1"/></x>)";
    // The preset goes out as the hex digits of its XML; the second reply is plain text.
    server_ = std::make_unique<LoopbackHttpServer>(std::initializer_list<std::string>{
        HttpReply(YMemoryStream(xml.data(), static_cast<std::int32_t>(xml.size())).ReadAllAsHex(true).ToUtf8()),
        HttpReply(" ok")});
    // The port is known only once the server exists.
    SetMakerServerHost("exchange.test:" + YString::FromUInt(server_->GetPort()));
}

std::string ExchangeTest::ExchangeWhile(const YControl& button, const std::function<void()>& meanwhile)
{
    // A server that the test set up earlier stays in use.
    if (!server_)
        ServeNewPreset();
    HeldHostLookup lookup;
    Press(button);
    screen.PostHostMessage([&] {
        EXPECT_TRUE(lookup.WaitUntilAsked());
        meanwhile();
        lookup.Release();
    });
    std::string shown;
    WhenWaiting([&] {
        shown = Find<YControlContent>(ActiveWindow(), "Info").GetContent().GetText().ToUtf8();
        PressKey(YKey::Escape);
    });
    Release();
    // Gives the waiting callback a box to read if the exchange showed none.
    static_cast<void>(YMessageDialogWindow::ShowInformation(YContent("None"), nullptr));
    return shown;
}

bool ExchangeTest::HoldsNewPreset(const YPresetStore& store)
{
    // A store that yields no root counts as not holding the preset.
    const std::optional<YXMLItem> root = store.TryRead();
    return root && root->FindChildWithAttribute("preset", "name", "New") != nullptr;
}
