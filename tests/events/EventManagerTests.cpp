/*
 * Checks what event listeners hear when they change a channel in the middle of a publish. One
 * parameterised fixture runs the same walks over a channel keyed by a record type and one keyed by
 * a string id. Its listeners append their letters to one shared string, so the string shows both
 * the order and the number of calls. Separate tests cover what a callback receives, which argument
 * an exception names and, under AddressSanitizer, that publishing allocates nothing.
 */
#include "events/EventManager.h"

#include "support/Driver.h"

#include "engine/content/Assets.h"

#include <gmock/gmock.h>

#if __has_feature(address_sanitizer)
#include <sanitizer/allocator_interface.h>
#endif

namespace {

using namespace Engine;
using Nimbrel::Events::EventManager;
using Nimbrel::Events::Sender;

struct Ping {
  std::string text;
};
struct Pong {};

/// Writes its letter when it is called, and then does its deed.
struct Ear : Object {
  Ear(char letter, std::string& heard) : letter(letter), heard(heard) {}

  void OnPing(const Ping&) { Hear(); }
  void OnId(Sender) { Hear(); }
  void Hear() {
    heard += letter;
    // A listener without a deed holds an empty Action, so the tests rely on an empty one doing
    // nothing when called.
    deed();
  }

  char letter;
  std::string& heard;
  Action deed;
};

/// Both kinds of channel must walk alike.
class EventWalk : public testing::TestWithParam<bool> {
protected:
  void Listen(Ear& ear) const {
    GetParam() ? EventManager::Listen<Ping>({&ear, &Ear::OnPing}) : EventManager::Listen("Ping", {&ear, &Ear::OnId});
  }
  // The handler is built anew here, so removal has to match it by object and method.
  void Remove(Ear& ear) const {
    GetParam() ? EventManager::RemoveListener<Ping>({&ear, &Ear::OnPing})
               : EventManager::RemoveListener("Ping", {&ear, &Ear::OnId});
  }
  void Clear() const {
    GetParam() ? EventManager::RemoveAllListeners<Ping>() : EventManager::RemoveAllListeners("Ping");
  }
  void Fire() const { GetParam() ? EventManager::Fire(&a, Ping{}) : EventManager::Fire("Ping", nullptr); }
  std::string Heard() {
    Fire();
    return std::exchange(heard, {});
  }

  Testing::Driver driver;
  std::string heard;
  Ear a{'a', heard}, b{'b', heard}, c{'c', heard}, d{'d', heard};
};

INSTANTIATE_TEST_SUITE_P(TypedAndById, EventWalk, testing::Bool());

TEST_P(EventWalk, FollowsWhatAListenerDoesToTheChannel) {
  // The deed stays in place for both walks; first is heard while it runs for the first time,
  // second in the walk after that. With "adds one", d is reached in the same walk, giving "abcd".
  // If b takes itself off first, d waits for the next walk: "abc", then "acd". In "publishes", b
  // drops its deed before firing, or the nested walk would publish without end; a and b are
  // followed by the nested a, b, c and then the outer c, giving "ababcc".
  const struct {
    const char* what;
    Action deedOfB;
    const char* first;
    const char* second;
  } cases[] = {
      {"removes itself", [&] { Remove(b); }, "abc", "ac"},
      {"removes an earlier one", [&] { Remove(a); }, "abc", "bc"},
      {"removes a later one", [&] { Remove(c); }, "ab", "ab"},
      {"clears the channel", [&] { Clear(); }, "ab", ""},
      {"clears every channel", [] { EventManager::RemoveAllListeners(); }, "ab", ""},
      {"adds one", [&] { Listen(d); }, "abcd", "abcd"},
      {"adds one that is there", [&] { Listen(a); }, "abc", "abc"},
      {"replaces itself", [&] { Remove(b), Listen(d); }, "abc", "acd"},
      {"subscribes anew", [&] { Remove(b), Listen(b); }, "abc", "acb"},
      {"publishes", [&] { b.deed = {}, Fire(); }, "ababcc", "abc"},
  };
  for (const auto& [what, deed, first, second] : cases) {
    // The cases share one channel, and an earlier one may have left d behind or taken a away.
    Clear();
    Listen(a), Listen(b), Listen(c);
    b.deed = deed;
    EXPECT_EQ(Heard(), first) << what;
    EXPECT_EQ(Heard(), second) << what;
  }
}

TEST_P(EventWalk, SkipsTheDestroyedAndLetsAnExceptionThrough) {
  auto mortal = std::make_shared<Ear>('m', heard);
  Listen(a), Listen(*mortal), Listen(b), Listen(c);
  // The walk hears a, skips the listener that a has just destroyed, and stops when b throws, so c
  // is not reached.
  a.deed = [&] { mortal.reset(); };
  b.deed = [] { throw IOException("no"); };
  EXPECT_THROW(Fire(), IOException);
  EXPECT_EQ(std::exchange(heard, {}), "ab");

  // With b gone nothing throws, and "ac" shows that the aborted walk left the channel usable.
  Remove(b);
  EXPECT_EQ(Heard(), "ac");
  driver.Restart();
  EXPECT_EQ(Heard(), "");
}

TEST(EventManager, PassesSenderAndRecordOnTheirOwnChannelOnly) {
  const Testing::Driver driver;
  std::string heard;
  Ear ear('e', heard);
  EventManager::Listen<Ping>([&](Sender sender, const Ping& ping) { heard += sender == &ear ? ping.text : "?"; });
  EventManager::Listen("Ping", {&ear, &Ear::OnId});
  // The same handler is added twice on purpose: a single Pong is then heard as "ee".
  for (int i = 0; i < 2; ++i)
    EventManager::Listen<Pong>({&ear, &Ear::Hear});

  EventManager::Fire(&ear, Ping{"hello"});
  // Ids are case-sensitive, so "ping" does not reach the listener on "Ping".
  EventManager::Fire("ping", &ear);
  EXPECT_EQ(heard, "hello");
  EventManager::Fire<Pong>(&ear);
  EXPECT_EQ(heard, "helloee") << "Listeners without arguments are never merged.";
}

TEST(EventManager, NamesTheMissingArgument) {
  const Testing::Driver driver;
  const auto names = [](const char* parameter) {
    return testing::ThrowsMessage<ArgumentException>(testing::HasSubstr(parameter));
  };
  EXPECT_THAT([] { EventManager::Fire(nullptr, Pong{}); }, names("_sender"));
  EXPECT_THAT([] { EventManager::Listen<Pong>(Action()); }, names("_callback"));
  // A blank id counts as missing, and it is reported before the empty callback.
  EXPECT_THAT([] { EventManager::Listen(" ", {}); }, names("_eventId"));
  EXPECT_THAT([] { EventManager::RemoveListener("Ping", {}); }, names("_callback"));
  EXPECT_THAT([] { EventManager::Fire("", nullptr); }, names("_eventId"));
}

#if __has_feature(address_sanitizer)
TEST(EventManager, PublishingAllocatesNothing) {
  const Testing::Driver driver;
  // The catalogue is read on a thread of its own until it is first looked at; its allocations are not the event's.
  Assets::Find("Nothing", TypeOf<Asset>());
  const Object sender;
  // A text of 100 characters is too long for the string's inline buffer, so copying the record
  // would show up as an allocation.
  const Ping ping{std::string(100, 'x')};
  std::size_t during = 0;
  EventManager::Listen<Ping>([&](const Ping&) { during = __sanitizer_get_current_allocated_bytes(); });
  const std::size_t before = __sanitizer_get_current_allocated_bytes();
  EventManager::Fire(&sender, ping);
  EXPECT_EQ(during, before);
}
#endif

} // namespace
