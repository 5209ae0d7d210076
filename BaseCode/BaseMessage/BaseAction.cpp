/*
 * Builds a shared action, moving the payload pointer in instead of copying it.
 */
#include "BaseMessage/BaseAction.h"

std::shared_ptr<BaseAction> BaseAction::create(int id, std::shared_ptr<void> payload) {
    auto action = std::make_shared<BaseAction>();
    action->id = id;
    action->payload = std::move(payload);
    return action;
}
