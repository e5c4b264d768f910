/*
 * Lays out the columns of one account line and stamps each row read with the taxpayer and year the
 * layout holds. DefinirCampos registers the fields on top of those of TLayoutBase;
 * FormatarCampoImportacao then lets the base format a value and writes the two keys into the
 * layout's dataset. Both keys must therefore be set on the layout before lines are read.
 */
#include "U_LayOutContaContabil01.h"

#include "U_ClientDataSet.h"
#include "U_Field.h"

TLayOutContaContabil01::TLayOutContaContabil01(QObject* parent) : TLayoutBase(parent) {}

void TLayOutContaContabil01::DefinirCampos() {
    TLayoutBase::DefinirCampos();
    struct TCampo {
        int Idx;
        const char* Nome;
        const char* Descricao;
        TTipoCampoLayout Tipo;
        int Tamanho;
        int PosIni;
        bool Obrigatorio;
        bool SomenteDataSet;
    };
    // Positions run without gaps from 1 to 190, each PosIni being the previous one plus its
    // Tamanho. Changing a width means moving every row after it.
    static const TCampo kCampos[] = {
        {1, "DES_NUM_CONTA_CONTABIL", "Conta Contabil com Mascara", tclString, 30, 1, true, false},
        {2, "DES_NUM_REDUZIDO", "Numero Reduzido da Conta", tclString, 5, 31, true, false},
        {3, "COD_GRAU", "Grau da Conta", tclInteger, 2, 36, true, false},
        {4, "DES_CONTA_CONTABIL", "Descricao da Conta Contabil", tclString, 50, 38, true, false},
        {5, "COD_FCONTRIBUINTE", "CNPJ", tclString, 20, 88, false, true},
        {6, "COD_CONTA_CONTABIL", "Codigo Conta Contabil", tclInteger, 9, 108, false, true},
        {7, "COD_EXERCICIO_CONTABIL", "Codigo Exercicio Contabil", tclInteger, 5, 117, false, true},
        {8, "COD_CONTA_CONTABIL_PAI", "Conta Contabil Pai", tclInteger, 9, 122, false, true},
        {9, "COD_CONTA_REF", "Codigo Plano Referenciado", tclInteger, 30, 131, false, true},
        {10, "DES_NUM_CONTA_CONTABIL_REL", "Conta Contabil Relatorio", tclString, 30, 161, false,
         true},
    };
    // The end position is inclusive: DES_NUM_REDUZIDO, 5 wide from 31, ends at 31 + 5 - 1 = 35,
    // and COD_GRAU starts at 36.
    for (const TCampo& c : kCampos)
        AdicionarCampo(c.Idx, QString::fromLatin1(c.Nome), QString::fromLatin1(c.Descricao), c.Tipo,
                       c.Tamanho, 0, c.PosIni, c.PosIni + c.Tamanho - 1, QString(), c.Obrigatorio,
                       QString(), opEsquerda, c.SomenteDataSet);
    AdicionarCampo(20, QStringLiteral("REG"), QStringLiteral("Texto Fixo contendo \"CC01\""),
                   tclString, 4, 0, 1000, 1003, QStringLiteral("CC01"), false, QString(),
                   opEsquerda, false);
}

void TLayOutContaContabil01::FormatarCampoImportacao(const QString& NomeCampo, QString& Valor,
                                                     TTipoCampoLayout Tipo) {
    // The base goes first, so that the two keys written below are the last word on the row,
    // whatever the base did. Repeating them for each field is harmless, as the values are the
    // same.
    TLayoutBase::FormatarCampoImportacao(NomeCampo, Valor, Tipo);
    TClientDataSet* ds = DataSetLayOut();
    ds->FieldByName(QStringLiteral("COD_FCONTRIBUINTE"))->SetAsString(cod_fcontribuinte);
    ds->FieldByName(QStringLiteral("COD_EXERCICIO_CONTABIL"))
        ->SetAsLargeInt(cod_exercicio_contabil);
}
