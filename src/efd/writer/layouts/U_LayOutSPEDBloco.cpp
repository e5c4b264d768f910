/*
 * Declares the opening and closing records of a block from its letter, so that blocks can share
 * two classes. The letter is kept at construction and read when the fields are defined, where it
 * forms the record code and the count field's name.
 */
#include "U_LayOutSPEDBloco.h"

// FBloco is set after the base constructor has run, so the fields must be defined on the finished
// object.
TLayOutSPEDAbertura::TLayOutSPEDAbertura(QChar Bloco, TTipoProcessamentoSPED pTipoProcessamentoSPED,
                                         const QString& pVersaoLayout, QObject* parent)
    : TLayOutSPEDTabela(pTipoProcessamentoSPED, pVersaoLayout, parent), FBloco(Bloco) {}

void TLayOutSPEDAbertura::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    // 'C' gives "C001". The bytes stay in a local because constData points into them during
    // Declarar.
    const QByteArray reg = QString(FBloco).toLatin1() + "001";
    Declarar({
        {"REG", "Texto fixo contendo o código do registro", tclString, 4, 0, reg.constData(), true,
         "", opEsquerda},
        {"IND_MOV",
         "Indicador de movimento: 0 - Bloco com dados informados; 1 - Bloco sem dados "
         "informados",
         tclString, 1, 0, "1", true, "", opEsquerda},
    });
}

TLayOutSPEDEncerramento::TLayOutSPEDEncerramento(QChar Bloco,
                                                 TTipoProcessamentoSPED pTipoProcessamentoSPED,
                                                 const QString& pVersaoLayout, QObject* parent)
    : TLayOutSPEDTabela(pTipoProcessamentoSPED, pVersaoLayout, parent), FBloco(Bloco) {}

// Declaring and filling the field both need this name: 'C' gives QTD_LIN_C.
QString TLayOutSPEDEncerramento::CampoQuantidade() const {
    return QStringLiteral("QTD_LIN_") + FBloco;
}

void TLayOutSPEDEncerramento::DefinirCampos() {
    TLayOutSPED::DefinirCampos();
    const QByteArray reg = QString(FBloco).toLatin1() + "990";
    const QByteArray qtd = CampoQuantidade().toLatin1();
    // Block G starts with a count of "1", the other letters with an empty one.
    const char* padrao = FBloco == QLatin1Char('G') ? "1" : "";
    Declarar({
        {"REG", "Texto fixo contendo o código do registro", tclString, 4, 0, reg.constData(), true,
         "", opEsquerda},
        {qtd.constData(), "Quantidade total de linhas do bloco", tclInteger, 15, 0, padrao, true,
         "", opEsquerda},
    });
}
