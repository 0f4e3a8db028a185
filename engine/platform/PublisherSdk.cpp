/*
 * Appends one JSON line per event to a file and tells subscribers the consent answers once
 * initialisation is done. Init stores the answers, writes its line and then calls the subscribers;
 * one that arrives later is answered from the stored values. The event calls stamp their line
 * through Now and hand it to Append, whether or not Init has run.
 */
#include "engine/platform/PublisherSdk.h"

#include <cstdio>
#include <ctime>

#include <nlohmann/json.hpp>

#include "engine/core/Guard.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/Files.h"

namespace engine {

LocalPublisherSdk::LocalPublisherSdk(std::string file, UtcClock* clock)
    : file_(std::move(file)), clock_(clock ? clock : &systemClock_) {}

std::string LocalPublisherSdk::Now() const {
  int64_t ticks = clock_->NowTicks() - UtcClock::kUnixEpochTicks;
  int64_t seconds = ticks / UtcClock::kTicksPerSecond;
  int64_t millis = (ticks % UtcClock::kTicksPerSecond) / 10'000;
  // Division truncates toward zero, so a time before 1970 can leave a negative remainder: 1 ms
  // before the epoch gives 0 s and -1 ms, which becomes -1 s and 999 ms.
  if (millis < 0) {
    millis += 1000;
    --seconds;
  }
  std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  gmtime_r(&t, &tm);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                tm.tm_hour, tm.tm_min, tm.tm_sec, static_cast<int>(millis));
  return buf;
}

void LocalPublisherSdk::Append(const std::string& line) {
  std::FILE* f = std::fopen(file_.c_str(), "ab");
  bool ok = f != nullptr;
  if (f) {
    ok = std::fwrite(line.data(), 1, line.size(), f) == line.size() && std::fputc('\n', f) != EOF;
    // Buffered bytes may reach the file only on closing, so a failed close counts as a failed
    // write. It stands first so that it runs even after an error.
    ok = (std::fclose(f) == 0) && ok;
  }
  if (!ok && lastWriteOk_) Log::Warning("Publisher SDK: cannot append to {}; events are dropped", file_);
  lastWriteOk_ = ok;
}

void LocalPublisherSdk::Init(bool adConsent, bool trackingConsent) {
  if (initialized_) return;
  // Set before the subscribers run, so a nested Init does nothing and a subscriber added meanwhile
  // is told by its own Subscribe call.
  initialized_ = true;
  adConsent_ = adConsent;
  trackingConsent_ = trackingConsent;
  nlohmann::ordered_json j;
  j["event"] = "init_finished";
  j["adConsent"] = adConsent;
  j["trackingConsent"] = trackingConsent;
  j["time"] = Now();
  Append(j.dump());
  // A copy: a subscriber may subscribe or unsubscribe while it is told.
  std::vector<Subscriber> subs = subscribers_;
  for (Subscriber& s : subs) Guard("publisher SDK init-finished subscriber", [&] { s.fn(adConsent, trackingConsent); });
}

int LocalPublisherSdk::SubscribeInitFinished(InitFinished fn) {
  int id = nextId_++;
  subscribers_.push_back({id, fn});
  if (initialized_) Guard("publisher SDK init-finished subscriber", [&] { fn(adConsent_, trackingConsent_); });
  return id;
}

void LocalPublisherSdk::Unsubscribe(int id) {
  for (size_t i = 0; i < subscribers_.size(); ++i)
    if (subscribers_[i].id == id) {
      subscribers_.erase(subscribers_.begin() + static_cast<long>(i));
      return;
    }
}

void LocalPublisherSdk::GameStarted(int level) {
  nlohmann::ordered_json j;
  j["event"] = "game_started";
  j["level"] = level;
  j["time"] = Now();
  Append(j.dump());
}

void LocalPublisherSdk::GameFinished(bool completed, int score, int level) {
  nlohmann::ordered_json j;
  j["event"] = "game_finished";
  j["completed"] = completed;
  j["score"] = score;
  j["level"] = level;
  j["time"] = Now();
  Append(j.dump());
}

}  // namespace engine
