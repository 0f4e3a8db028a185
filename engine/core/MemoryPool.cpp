/*
 * Keeps the instances in one list in the order they were made, each with a flag saying whether it
 * is out. Take sets the flag on the first waiting entry or on a newly made one, and the header's
 * Give clears it before stopping the work, running the hook and calling PutBack. Entries are
 * handles because others may destroy an instance; Take drops such entries before it chooses.
 */
#include "engine/core/MemoryPool.h"

#include "engine/core/OwnedWork.h"
#include "engine/core/Runtime.h"

namespace engine {

// A negative size counts as 0; cast to size_t in Fill, -1 would become a huge target.
MemoryPoolBase::MemoryPoolBase(Runtime& runtime, Object& installer, std::string templateName, int initialSize)
    : runtime_(runtime), installer_(installer), template_(std::move(templateName)), initialSize_(std::max(0, initialSize)) {}

MemoryPoolBase::~MemoryPoolBase() = default;

void MemoryPoolBase::Fill() {
  // Set before the loop, so if Make throws, a later Take does not start the fill again.
  filled_ = true;
  while (items_.size() < static_cast<size_t>(initialSize_)) Make();
}

size_t MemoryPoolBase::NumActive() const {
  size_t n = 0;
  for (const Item& i : items_) n += i.out;
  return n;
}

bool MemoryPoolBase::IsOut(const Object& object) const {
  const Item* i = Find(object);
  return i && i->out;
}

// Climbs from the object to the nearest ancestor that has an entry, so any part of an instance
// leads to its root.
Object* MemoryPoolBase::InstanceOf(Object& object) const {
  for (Object* o = &object; o; o = o->Parent())
    if (Find(*o)) return o;
  return nullptr;
}

MemoryPoolBase::Item* MemoryPoolBase::Find(const Object& o) {
  for (Item& i : items_)
    if (i.object.Id() == o.Id()) return &i;
  return nullptr;
}

const MemoryPoolBase::Item* MemoryPoolBase::Find(const Object& o) const {
  for (const Item& i : items_)
    if (i.object.Id() == o.Id()) return &i;
  return nullptr;
}

Object& MemoryPoolBase::Make() {
  Object* installer = installer_.Get();
  if (!installer) throw std::logic_error("MemoryPool " + template_ + ": its installer is gone");
  // Built inside an inactive holder, so that none of its hooks runs; it then waits inactive under
  // the installer itself.
  Object* holder = holder_.Get();
  if (!holder) {
    holder = &runtime_.Build("(pool " + template_ + ")", installer, [](Object& o) { o.SetActive(false); });
    holder_ = *holder;
  }
  Object& o = runtime_.Instantiate(template_, holder);
  // Must come before the move: the inactive holder has kept the instance quiet so far, and the
  // installer above may be active.
  o.SetActive(false);
  o.transform().SetParent(&installer->transform(), false);
  items_.push_back({Handle<Object>(o), false});
  return o;
}

Object& MemoryPoolBase::Take() {
  if (!filled_) Fill();
  // Instances destroyed from outside leave the pool.
  std::erase_if(items_, [](const Item& i) { return !i.object.Get() || i.object.Get()->IsDestroyRequested(); });
  for (Item& i : items_)
    if (!i.out) {
      i.out = true;
      return *i.object.Get();
    }
  Object& o = Make();
  // Relies on Make appending its entry last.
  items_.back().out = true;
  return o;
}

void MemoryPoolBase::StopOwnedWork(Object& root) {
  // Without such a service in reach there is nothing to stop.
  auto* work = root.NearestContainer().TryResolve<IOwnedWork>();
  if (!work) return;
  // The walk's stack is kept between despawns, so a warm pool allocates nothing; a despawn reached
  // from inside this walk takes a fresh one.
  std::vector<Object*> stack = std::move(walk_);
  stack.clear();
  stack.push_back(&root);
  while (!stack.empty()) {
    Object* o = stack.back();
    stack.pop_back();
    for (auto& c : o->Components()) work->StopOwnedBy(c->Id());
    work->StopOwnedBy(o->Id());
    for (Transform* ch : o->transform().Children()) stack.push_back(&ch->object());
  }
  // Hands the grown buffer back for the next despawn.
  walk_ = std::move(stack);
}

void MemoryPoolBase::PutBack(Object& o) {
  o.SetActive(false);
  // If the installer is gone, the instance stays where it is, inactive.
  if (Object* installer = installer_.Get())
    if (o.Parent() != installer) o.transform().SetParent(&installer->transform(), true);
}

}  // namespace engine
