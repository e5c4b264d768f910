#pragma once

#include <QString>

#include "U_ClasseBasicaConexao.h"
#include "U_TiposBasicos.h"

// PIS and COFINS of one document item from its value, its CST (one code for both taxes) and the
// two rates; the caller copies the record into the item's columns.
class TCalculoPISCOFINS : public TClasseBasicaConexao {
    Q_OBJECT

  public:
    struct TRecPISCOFINS {
        Currency BaseCalcPIS;
        Currency ValorPIS;
        double AlqPIS = 0;
        Currency BaseCalcCOFINS;
        Currency ValorCOFINS;
        double AlqCOFINS = 0;
    };

    Q_INVOKABLE explicit TCalculoPISCOFINS(TConexaoServidor* ConexaoServidor,
                                           QObject* parent = nullptr);
    ~TCalculoPISCOFINS() override;

    // The record, as input and as output (one and the same record).
    const TRecPISCOFINS& inRecPISCOFINS() const { return FRecPISCOFINS; }
    void SetinRecPISCOFINS(const TRecPISCOFINS& Rec) { FRecPISCOFINS = Rec; }
    const TRecPISCOFINS& outRecPISCOFINS() const { return FRecPISCOFINS; }

    // CST 1 to 5, 50 to 56 and 60 to 67 tax the whole item value at each rate; any other CST
    // gives a zero record. A CST that is not a whole number raises EVorstalError and keeps the
    // record. `Sistema` is not read.
    void CalculaPISCOFINS(const QString& Sistema, const QString& CST, double AlqPIS,
                          double AlqCofins, double item);

  private:
    TRecPISCOFINS FRecPISCOFINS;
};
