#pragma once

#include <QString>

#include "U_ClasseBasicaConexao.h"
#include "U_TiposBasicos.h"

// IPI of one document item from its value, its CST and its rate; the caller copies the record
// into the item's columns.
class TCalculoIPI : public TClasseBasicaConexao {
    Q_OBJECT

  public:
    struct TRecIPI {
        Currency BaseCalcIPI;
        Currency ValorIPI;
        double AlqIPI = 0;
    };

    Q_INVOKABLE explicit TCalculoIPI(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TCalculoIPI() override;

    // The record, as input and as output (one and the same record).
    const TRecIPI& inRecIPI() const { return FRecIPI; }
    void SetinRecIPI(const TRecIPI& Rec) { FRecIPI = Rec; }
    const TRecIPI& outRecIPI() const { return FRecIPI; }

    // CST 0 and 50 tax the whole item value at `Alq`; any other CST gives a zero record. A CST
    // that is not a whole number raises EVorstalError and keeps the record. `Sistema` and
    // `ValorIPI` are not read.
    void CalculaIPI(const QString& Sistema, const QString& CST, double Alq, double item,
                    double ValorIPI);

  private:
    TRecIPI FRecIPI;
};
