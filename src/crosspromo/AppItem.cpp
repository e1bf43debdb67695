// The log line of one app entry.
#include "crosspromo/AppItem.h"

#include "platform/Excerpt.h"
#include "platform/Log.h"

void AppItem::Print() const {
  // The entry comes from outside the game: each value is cut for the log.
  platform::log::info("Title: {}, icon url: {}, id: {}", platform::excerpt(AppTitle),
                      platform::excerpt(IconUrl, 400), platform::excerpt(Id));
}
