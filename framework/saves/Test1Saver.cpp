/*
 * Maps the sample record's two fields to their stored names.
 */
#include "framework/saves/Test1Saver.h"

namespace zonehold {

const engine::nrbf::RecordShape<Test1Save>& Test1Save::Shape() {
  // Static, so the returned reference stays valid after the call.
  static const auto shape = engine::nrbf::RecordShape<Test1Save>("Test1Save")
                                .Enum("typeTest1", &Test1Save::typeTest1, "TypeTest1")
                                .Field("nLevel_Test1", &Test1Save::nLevel_Test1);
  return shape;
}

}  // namespace zonehold
