#pragma once

class BDatos;

// A transaction that lasts as long as its scope: begun when made, written by Confirma, undone
// when the scope ends without Confirma (an exception or an early return), so that a change of
// several steps is never left half done.
//
//     TransaccionBD t(bd);
//     bd.Ejecutar(...);  bd.Ejecutar(...);
//     t.Confirma();
//
// Guards nest as the database's transactions nest: an inner Confirma only closes its level and
// the outermost one writes. Undoing an inner guard undoes the whole transaction; the outer
// guard's Confirma then throws ErrorBD (3034) instead of reporting as written what was undone.
class TransaccionBD {
public:
    explicit TransaccionBD(BDatos& bd);   // throws ErrorBD when the transaction cannot begin
    ~TransaccionBD();                     // undoes unless confirmed; never throws
    TransaccionBD(const TransaccionBD&) = delete;
    TransaccionBD& operator=(const TransaccionBD&) = delete;

    void Confirma();   // throws ErrorBD when the write fails (the destructor then undoes)
    void Deshace();    // undoes now; the destructor has nothing left to do
    bool Abierta() const { return abierta_; }

private:
    BDatos& bd_;
    int nivel_ = 0;   // nesting level this guard opened
    bool abierta_ = true;
};
