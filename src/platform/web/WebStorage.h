#pragma once
// The player's data folder in a page: /data, an IndexedDB file system (IDBFS) that the page loads
// before the game starts. Writes land in memory; Flush copies them to IndexedDB, one copy at a time
// with the latest writes always following, so a closed tab keeps the last committed save.

namespace WebStorage {
void Flush();
}
