/*
 * Both calls edit the list of open handles and then rebuild the product from scratch, so ending a
 * request of scale 0 restores the others without any division.
 */
#include "framework/flow/TimeScaleManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace zonehold {

void TimeScaleManager::OnCreate() {
  handles.reserve(10);
  runtime().SetTimeScale(1);
}

void TimeScaleManager::BeginTimeScale(TimeScaleHandle* handle, float scale) {
  if (!handle) return;
  handle->Init(scale);
  if (std::find(handles.begin(), handles.end(), handle) == handles.end()) handles.push_back(handle);
  Apply();
}

void TimeScaleManager::EndTimeScale(TimeScaleHandle* handle) {
  if (!handle) return;
  auto it = std::find(handles.begin(), handles.end(), handle);
  if (it != handles.end()) handles.erase(it);
  // Reset zeroes Scale, so the handle must already be out of the list, or Apply would multiply by
  // 0.
  handle->Reset();
  Apply();
}

float TimeScaleManager::CurrentScale() const {
  float s = 1;
  for (const TimeScaleHandle* h : handles) s *= h->Scale;
  return s;
}

void TimeScaleManager::Apply() { runtime().SetTimeScale(CurrentScale()); }

}  // namespace zonehold
