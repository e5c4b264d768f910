#include "U_EstatisticasDocumentos.h"

#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"

namespace {

// The growth, as a multiple of the pages counted, past which the statistics are taken again.
constexpr double kCrescimento = 1.5;

}  // namespace

void TEstatisticasDocumentos::Registrar(TConexaoServidor* Conexao, TDoctoFiscal& /*Documento*/) {
    // Every tenth document, once the tables grew by half since their statistics: a document's
    // own statements find it by its key whatever the figures, which need only keep the order
    // of the tables' size.
    if (FDocumentos++ % 10 != 0)
        return;
    // The question alone, prepared once for the session, is asked each time: the block, whose
    // text the server compiles and plans anew each time it comes, goes only when a table is due.
    if (FVerificacao.isEmpty())
        FVerificacao = TEstatisticasCarga::SQLMesDesatualizado(Tabelas(), kCrescimento, true);
    TClientDataSet resposta;
    Conexao->AbrirInstrucao({FVerificacao, FVerificacao, {}}, resposta);
    if (resposta.IsEmpty() || resposta.Fields(0)->AsInteger() == 0)
        return;
    // A table another session is analysing or vacuuming is asked about again at the next
    // tenth document rather than waited for.
    Conexao->ExecutarSQL(TEstatisticasCarga::SQLAtualizarMes(Tabelas(), kCrescimento, true));
}

std::vector<TEstatisticasCarga::TTabelaMes> TEstatisticasDocumentos::Tabelas() {
    const QStringList documento = {
        QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
        QStringLiteral("flg_docto_fiscal"),  QStringLiteral("cod_fparticipante"),
        QStringLiteral("cod_fsistema"),      QStringLiteral("chv_escrita"),
        QStringLiteral("cod_fdocto_fiscal"), QStringLiteral("cnpj_licenca")};
    // The registers an item's and a header's foreign keys check, row by row: a check planned
    // while the products were a few pages reads them all for every item stored after the
    // register grew, until an analysis has the server plan it again.
    return {{QStringLiteral("tab_fproduto"),
             {QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_ftipo_ativ_item"),
              QStringLiteral("cod_fproduto")}},
            {QStringLiteral("tab_fparticipante"),
             {QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_fparticipante")}},
            {QStringLiteral("tab_fdocto_fiscal"),
             documento + QStringList{QStringLiteral("dta_docto_fiscal"),
                                     QStringLiteral("dta_ent_sai_exec_serv"),
                                     QStringLiteral("chv_nfe")}},
            {QStringLiteral("tab_fdocto_fiscal_item"),
             documento + QStringList{QStringLiteral("cod_fdocto_fiscal_item"),
                                     QStringLiteral("cod_fproduto"),
                                     QStringLiteral("cod_ftipo_ativ_item")}}};
}
