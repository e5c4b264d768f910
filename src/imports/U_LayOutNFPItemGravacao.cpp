/*
 * Declares the 28 typed columns of a stored coupon item and binds its rows to TMovtoECFNFP. The
 * constructor sets the class; DefinirCampos then lists the columns in the order of kColunas,
 * numbered from 1, each name doubling as its own description.
 */
#include "U_LayOutNFPItemGravacao.h"

#include "U_MovtoECFNFP.h"

TLayOutNFPItemGravacao::TLayOutNFPItemGravacao(QObject* parent) : TLayOutNFP(parent) {
    SetClasseObjeto(&TMovtoECFNFP::staticMetaObject);
}

void TLayOutNFPItemGravacao::DefinirCampos() {
    // Calls TLayoutBase directly, so nothing that TLayOutNFP might declare is added before these
    // columns.
    TLayoutBase::DefinirCampos();
    struct TColuna {
        const char* Nome;
        TTipoCampoLayout Tipo;
        int Tamanho;
    };
    static const TColuna kColunas[] = {
        {"COD_FCONTRIBUINTE", tclString, 14}, {"COD_FESTABELECIMENTO", tclString, 14},
        {"NUM_ECF", tclInteger, 3},           {"DTA_MOVTO_ECF", tclDate, 10},
        {"NR_SEQ_OPER", tclString, 20},       {"NUM_FMOVTO_ECF", tclInteger, 12},
        {"COD_FPRODUTO", tclString, 60},      {"COD_FTIPO_ATIV_ITEM", tclInteger, 2},
        {"COD_FBARRAS", tclString, 60},       {"PR_CBARRA", tclString, 60},
        {"UND_MVTO_ECF", tclString, 6},       {"QTD_ITEM", tclDouble, 17},
        {"VLR_ITEM", tclDouble, 17},          {"VLR_DESCONTO", tclDouble, 17},
        {"VLR_ACRESCIMO", tclDouble, 17},     {"QTD_CANCELADO", tclDouble, 17},
        {"VLR_CANCELADO", tclDouble, 17},     {"VLR_BC_ICMS", tclDouble, 17},
        {"VLR_BC_PIS", tclDouble, 17},        {"VLR_BC_COFINS", tclDouble, 17},
        {"COD_FNCM", tclString, 8},           {"COD_FPARTICIPANTE", tclString, 60},
        {"NOM_PARTICIPANTE", tclString, 100}, {"COD_FSISTEMA", tclString, 10},
        {"CNPJ_LICENCA", tclString, 14},      {"FLG_IND_TRIB", tclString, 1},
        {"NUM_TOT_ECF", tclInteger, 2},       {"ALQ_ICMS", tclDouble, 9}};
    int idx = 0;
    for (const TColuna& c : kColunas) {
        ++idx;
        // Start and end are 0 because no line is cut into these columns. Doubles get 4 decimals
        // and the rest 0: QTD_ITEM has size 17 with 4 decimals, NUM_ECF size 3 with none.
        AdicionarCampo(idx, QString::fromLatin1(c.Nome), QString::fromLatin1(c.Nome), c.Tipo,
                       c.Tamanho, c.Tipo == tclDouble ? 4 : 0, 0, 0, QString(), false, QString(),
                       opDireita, false);
    }
}
