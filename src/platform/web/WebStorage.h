#pragma once
// The player's data folder in a page: /data, an IndexedDB file system (IDBFS) that the page loads
// before the game starts. Writes land in memory; Flush copies them to IndexedDB, one copy at a time
// with the latest writes always following. The preferences are one file (the page's SQLite has no
// WAL) and a copy is one IndexedDB transaction, so a closed tab keeps the last copied save whole:
// the last turn's, or the one before when the tab went while that turn's copy was under way.

namespace WebStorage {
void Flush();
}
