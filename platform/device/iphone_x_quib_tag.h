// iPhoneXQuibTag: hides its tag object when the scene starts.
#pragma once

#include "engine/core/object.h"
#include "engine/core/ref.h"

class iPhoneXQuibTag : public engine::Component {
 public:
  engine::Ref<engine::GameObject> quibTag;  // set in the scene
  void Start() override {
    if (quibTag) quibTag->SetActive(false);
  }
};
