#include "U_EstatisticasDocumentos.h"

#include <QStringList>

#include "U_ConexaoServidor.h"

void TEstatisticasDocumentos::Registrar(TConexaoServidor* Conexao, TDoctoFiscal& /*Documento*/) {
    // Every tenth document, once the tables grew by half since their statistics: a document's
    // own statements find it by its key whatever the figures, which need only keep the order
    // of the tables' size.
    if (FDocumentos++ % 10 == 0)
        Conexao->ExecutarSQL(TEstatisticasCarga::SQLAtualizarMes(Tabelas(), 1.5));
}

std::vector<TEstatisticasCarga::TTabelaMes> TEstatisticasDocumentos::Tabelas() {
    const QStringList documento = {
        QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
        QStringLiteral("flg_docto_fiscal"),  QStringLiteral("cod_fparticipante"),
        QStringLiteral("cod_fsistema"),      QStringLiteral("chv_escrita"),
        QStringLiteral("cod_fdocto_fiscal"), QStringLiteral("cnpj_licenca")};
    return {{QStringLiteral("tab_fdocto_fiscal"),
             documento + QStringList{QStringLiteral("dta_docto_fiscal"),
                                     QStringLiteral("dta_ent_sai_exec_serv"),
                                     QStringLiteral("chv_nfe")}},
            {QStringLiteral("tab_fdocto_fiscal_item"),
             documento + QStringList{QStringLiteral("cod_fdocto_fiscal_item"),
                                     QStringLiteral("cod_fproduto"),
                                     QStringLiteral("cod_ftipo_ativ_item")}}};
}
