#include "engine/base/Director.h"

int main() {
    auto* director = engine::Director::getInstance();
    for (int frame = 0; frame < 1 && !director->isEndRequested(); ++frame) director->drawScene();
    return 0;
}
