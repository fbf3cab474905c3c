// Writes of the rancher form that end by committing the session (a new
// signature card, a card deleted, a document saved in its dialog): the work
// runs under a savepoint of the open transaction (or a transaction of its
// own), so that its failure undoes only itself and leaves the master's
// pending party work as it was; on success the session is committed.
#pragma once

#include <functional>
#include <string>

class TDatabase;

// Runs `trabalho`, then commits. On failure: back to the savepoint `ponto`
// (the whole transaction when it was started here), and the failure raised.
void ConfirmaEmPontoSalvo(TDatabase* db, const std::string& ponto, const std::function<void()>& trabalho);
