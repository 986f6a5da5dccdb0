#pragma once
// Coins the player has been given that are not in the wallet yet: a fly-in on its way, a
// multiplied reward counting up. Held here, for as long as the engine runs, rather than by the
// screens that animate them, so an amount outlives its screen: the owner settles it when its
// animation ends or when it goes, and whatever is still owed when the run ends is paid then.
// Every payment goes through the wallet when a scene has one, else into the stored balance.
#include <cstdint>
#include <vector>

#include "engine/engine.hpp"

class CoinsInFlight : public eng::Subsystem {
public:
  // 0 stands for no amount.
  using Ticket = std::uint64_t;

  explicit CoinsInFlight(eng::Engine& engine) : engine_(engine) {}
  // The current engine's holder.
  static CoinsInFlight& Instance();

  // From now on `amount` is the player's; the ticket pays it.
  Ticket Owe(int amount, bool flag);
  // Pays the ticket's amount; a ticket already paid (or 0) pays nothing. True when it paid.
  bool Settle(Ticket ticket);
  // Forgets the ticket unpaid, for an owner that has just handed its amount to another ticket.
  bool Drop(Ticket ticket);
  // Owes and settles at once.
  void Pay(int amount, bool flag);
  // Pays every amount still owed, oldest first.
  void PayAll();

  bool Owes(Ticket ticket) const;
  int Owed() const;
  std::size_t Pending() const { return owed_.size(); }

private:
  struct Entry {
    Ticket ticket;
    int amount;
    bool flag;
  };
  void credit(int amount, bool flag);

  eng::Engine& engine_;
  std::vector<Entry> owed_;
  Ticket next_ = 1;
};

// Ends the run the way a scene change does, persistent objects included: every object gets its
// disable and destroy steps while the settings store is still open, then the coins still in
// flight are paid. The engine's destructor alone tears down without callbacks.
void EndRun(eng::Engine& engine);
