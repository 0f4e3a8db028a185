#pragma once
// The publisher's analytics and consent SDK, as the game uses it: an init-finished notification
// (with the ad and tracking consent answers) and the game-started and game-finished events.
//
// LocalPublisherSdk stands in for it on a desktop: initialisation finishes when Init() is called
// (the application does so once it has started); a subscriber that comes after that is told at
// once, during its Subscribe call. Each event is appended as one JSON line to a file in the data
// folder, keys in this order:
//   {"event":"init_finished","adConsent":true,"trackingConsent":true,"time":"2024-05-01T12:00:00.000Z"}
//   {"event":"game_started","level":3,"time":"..."}
//   {"event":"game_finished","completed":true,"score":10,"level":3,"time":"..."}
// "time" is the UTC clock's reading. A line that cannot be written is logged (once until a write
// succeeds again) and dropped; the game goes on.
#include <functional>
#include <string>
#include <vector>

#include "engine/io/UtcClock.h"

namespace engine {

class PublisherSdk {
 public:
  using InitFinished = std::function<void(bool adConsent, bool trackingConsent)>;
  virtual ~PublisherSdk() = default;
  /// Calls `fn` when initialisation finishes, or at once if it already has. Returns an id for
  /// Unsubscribe.
  virtual int SubscribeInitFinished(InitFinished fn) = 0;
  virtual void Unsubscribe(int id) = 0;
  virtual void GameStarted(int level) = 0;
  virtual void GameFinished(bool completed, int score, int level) = 0;
};

class LocalPublisherSdk : public PublisherSdk {
 public:
  /// The events file's name inside the data folder.
  static constexpr const char* kFileName = "publisher_events.jsonl";

  /// Appends to `file` (PlatformServices passes kFileName in the world's data folder); `clock`
  /// stamps the lines (default: the system's UTC clock). The clock must outlive the SDK.
  explicit LocalPublisherSdk(std::string file = {}, UtcClock* clock = nullptr);

  /// Finishes initialisation: writes the init line and tells every subscriber, in subscription
  /// order. Later calls do nothing.
  void Init(bool adConsent = true, bool trackingConsent = true);
  bool IsInitialized() const { return initialized_; }

  int SubscribeInitFinished(InitFinished fn) override;
  void Unsubscribe(int id) override;
  void GameStarted(int level) override;
  void GameFinished(bool completed, int score, int level) override;

  const std::string& File() const { return file_; }
  /// False when the last line could not be written.
  bool LastWriteOk() const { return lastWriteOk_; }

 private:
  struct Subscriber {
    int id;
    InitFinished fn;
  };
  void Append(const std::string& line);
  std::string Now() const;

  std::string file_;
  UtcClock* clock_;
  SystemUtcClock systemClock_;
  bool initialized_ = false;
  bool adConsent_ = true;
  bool trackingConsent_ = true;
  bool lastWriteOk_ = true;
  int nextId_ = 1;
  std::vector<Subscriber> subscribers_;
};

}  // namespace engine
