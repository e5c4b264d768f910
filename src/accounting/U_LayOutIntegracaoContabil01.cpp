/*
 * Defines the fifteen columns of the accounting-entry line on top of what TLayoutBase sets up.
 * Each field is given its width, its first and last position, whether it is required and the
 * character that fills it. The positions are written out by hand and follow one another without
 * gaps from 1 to 287, so they must stay in step with kTamanhoLinha.
 */
#include "U_LayOutIntegracaoContabil01.h"

TLayOutIntegracaoContabil01::TLayOutIntegracaoContabil01(QObject* parent) : TLayoutBase(parent) {}

void TLayOutIntegracaoContabil01::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    const QString zero = QStringLiteral("0");
    const QString espaco = QStringLiteral(" ");
    const QString descricao = QStringLiteral("Descrição do Lançamento Contábil");
    // Widening a field shifts all that follow: this one ends at 20, so the reduced code has to
    // start at 21.
    AdicionarCampo(1, QStringLiteral("CONTA_DEBITO"),
                   QStringLiteral("Conta contabil a debito nao utilizar o digito verificador – "
                                  "Alinhar a esquerda"),
                   tclString, 20, 0, 1, 20, QString(), true, espaco, opDireita, false);
    AdicionarCampo(2, QStringLiteral("REDUZIDO_DEBITO"),
                   QStringLiteral("Código reduzido da Conta contábil a débito"), tclString, 5, 0,
                   21, 25, QString(), true, zero, opEsquerda, false);
    AdicionarCampo(3, QStringLiteral("CONTA_CREDITO"),
                   QStringLiteral("Conta contábil a crédito não utilizar o digito verificador  – "
                                  "Alinhar a esquerda"),
                   tclString, 20, 0, 26, 45, QString(), true, espaco, opDireita, false);
    AdicionarCampo(4, QStringLiteral("REDUZIDO_CREDITO"),
                   QStringLiteral("Código reduzido da Conta contábil a crédito"), tclString, 5, 0,
                   46, 50, QString(), true, zero, opEsquerda, false);
    AdicionarCampo(5, QStringLiteral("COD_HISTORICO_CONTABIL"),
                   QStringLiteral("Código do histórico padrão – Alinhar a Direita na ausência "
                                  "colocar 9999."),
                   tclString, 4, 0, 51, 54, QString(), true, zero, opDireita, false);
    // The amount is a text field, so the digits must arrive ready, without a decimal point: with
    // the value in cents, 1234.56 is handed over as 123456. Twelve columns hold at most
    // 999999999999.
    AdicionarCampo(6, QStringLiteral("VALOR"),
                   QStringLiteral("Valor do Lançamento a Débito – Não colocar ponto decimal "
                                  "alinhar a direita"),
                   tclString, 12, 0, 55, 66, QString(), true, zero, opDireita, false);
    // The date is text too, in eight digits of day, month and year, so the caller formats it
    // before the field is filled.
    AdicionarCampo(7, QStringLiteral("DATA_DOCTO"),
                   QStringLiteral("Data do Lançamento – dia, mês, ano Ex: 23022002"), tclString, 8,
                   0, 67, 74, QString(), true, zero, opEsquerda, false);
    // The four description parts are 40 wide each and lie side by side from 75 to 234, 160
    // characters in total. They are optional, so a short text may leave the later parts blank.
    AdicionarCampo(8, QStringLiteral("DESCRICAO1"), descricao, tclString, 40, 0, 75, 114, QString(),
                   false, espaco, opDireita, false);
    AdicionarCampo(9, QStringLiteral("DESCRICAO2"), descricao, tclString, 40, 0, 115, 154,
                   QString(), false, espaco, opDireita, false);
    AdicionarCampo(10, QStringLiteral("DESCRICAO3"), descricao, tclString, 40, 0, 155, 194,
                   QString(), false, espaco, opDireita, false);
    AdicionarCampo(11, QStringLiteral("DESCRICAO4"), descricao, tclString, 40, 0, 195, 234,
                   QString(), false, espaco, opDireita, false);
    AdicionarCampo(12, QStringLiteral("CENTROCUSTODEB"),
                   QStringLiteral("Centro de custo a débito – alinhar a esquerda"), tclString, 13,
                   0, 235, 247, QString(), true, espaco, opEsquerda, false);
    AdicionarCampo(13, QStringLiteral("CENTROCUSTOCRED"),
                   QStringLiteral("Centro de custo a Crédito – alinhar a esquerda"), tclString, 13,
                   0, 248, 260, QString(), true, espaco, opEsquerda, false);
    // The only field typed as an integer; its 20 columns leave room for any positive 64-bit value,
    // which has at most 19 digits.
    AdicionarCampo(14, QStringLiteral("DOCTO"), QStringLiteral("Número do documento"), tclInteger,
                   20, 0, 261, 280, QString(), true, zero, opEsquerda, false);
    // The last field ends at 287, the value of kTamanhoLinha; a column added after it needs that
    // constant raised as well.
    AdicionarCampo(15, QStringLiteral("LOTE"), QStringLiteral("Lote – Identificador seqüencial"),
                   tclString, 7, 0, 281, 287, QString(), false, espaco, opEsquerda, false);
}
