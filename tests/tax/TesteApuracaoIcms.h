#pragma once

// What the ICMS/IPI apuration suites share: the fixture of tests/tax/apuracao_icms_ipi.sql
// (an establishment in SP, documents of February 2024 to MG and RJ, January's ledger rows and
// the manual adjustments), a run of the engine over a period and the stored ledger rows as
// comparable text.

#include <gtest/gtest.h>

#include <QDate>
#include <QFile>
#include <QString>
#include <QStringList>
#include <memory>
#include <string>

#include "BancoEsquemaTeste.h"
#include "CaminhosTeste.h"
#include "TesteBanco.h"
#include "U_ApuraEFDFiscal.h"
#include "U_ClientDataSet.h"
#include "U_ControleEscritaFiscal.h"
#include "U_Field.h"
#include "U_VorstalException.h"

namespace TesteApuracaoIcms {

inline const QString kApContrib = QStringLiteral("11222333000181");
inline const QDate kApFevIni(2024, 2, 1);
inline const QDate kApFevFim(2024, 2, 29);

inline void CarregarFixture() {
    QFile f(CaminhosTeste::PastaFonte() + QStringLiteral("/tests/tax/apuracao_icms_ipi.sql"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text));
    TesteBanco::Executar(QString::fromUtf8(f.readAll()));
}

// The four ledgers of a period, one text per row: "ICMS|...", "ST|<uf>|...", "DIFAL|<uf>|...",
// "IPI|...", each ledger's rows by state.
inline QStringList Ledgers(TConexaoServidor& c, const QDate& ini, const QDate& fim) {
    const QString periodo = QStringLiteral(
                                " where dta_ini_escrita = '%1' and dta_fim_escrita = "
                                "'%2'")
                                .arg(ini.toString(Qt::ISODate), fim.toString(Qt::ISODate));
    const QString sql =
        QStringLiteral(
            "select concat_ws('|', 'ICMS', vlr_tot_debitos, vlr_tot_aj_debitos, "
            "vlr_tot_creditos, vlr_tot_aj_creditos, vlr_sld_credor_ant, vlr_sld_apurado, "
            "vlr_icms_recolher, vlr_sld_credor_transportar) AS r, '1' AS o from tab_ficms_apur") +
        periodo +
        QStringLiteral(
            " union all select concat_ws('|', 'ST', cod_fuf, vlr_sld_cred_ant_st, vlr_devol_st, "
            "vlr_ressarc_st, vlr_out_cred_st, vlr_retencao_st, vlr_icms_recol_st, "
            "vlr_sld_cred_st_transportar, flg_ind_mov_st), '2' || cod_fuf from "
            "tab_ficms_st_apur") +
        periodo +
        QStringLiteral(
            " union all select concat_ws('|', 'DIFAL', cod_fuf, vlr_tot_debitos_difal, "
            "vlr_tot_deb_fcp, vlr_sld_cred_ant_difal, vlr_sld_cred_ant_fcp, vlr_recol, "
            "vlr_recol_fcp, vlr_sld_cred_transportar, vlr_sld_cred_transportar_fcp), '3' || "
            "cod_fuf from tab_ficms_difal_apur") +
        periodo +
        QStringLiteral(
            " union all select concat_ws('|', 'IPI', vlr_sd_ant_ipi, vlr_deb_ipi, vlr_cred_ipi, "
            "vlr_od_ipi, vlr_oc_ipi, vlr_sc_ipi, vlr_sd_ipi), '4' from tab_fipi_apur") +
        periodo + QStringLiteral(" order by 2");
    TClientDataSet ds;
    c.AbrirSQL(sql, ds);
    QStringList linhas;
    for (ds.First(); !ds.Eof(); ds.Next())
        linhas << ds.Fields(0)->AsString();
    return linhas;
}

// February's ledgers as computed from the fixture.
inline QStringList LedgersFevereiro() {
    return {QStringLiteral("ICMS|361.20|10.00|129.60|5.55|100.00|136.05|136.05|0.00"),
            QStringLiteral("ST|MG|0.00|0.10|0.20|0.00|0.30|0.00|0.00|0"),
            QStringLiteral("ST|PR|15.00|0.00|0.00|0.00|0.00|0.00|15.00|1"),
            QStringLiteral("ST|RJ|30.00|7.20|12.50|0.00|45.30|0.00|4.40|1"),
            QStringLiteral("DIFAL|BA|0.00|0.00|25.00|0.00|0.00|0.00|25.00|0.00"),
            QStringLiteral("DIFAL|MG|150.00|50.00|10.00|2.00|140.00|48.00|0.00|0.00"),
            QStringLiteral("DIFAL|RJ|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"),
            QStringLiteral("DIFAL|SP|0.00|0.00|0.00|0.00|0.00|0.00|0.00|0.00"),
            QStringLiteral("IPI|20.00|125.00|40.00|7.77|0.00|0.00|72.77")};
}

// Creates the engine over the period (which deletes its rows) and runs it.
inline void Apurar(TConexaoServidor& c, const QDate& ini, const QDate& fim,
                   QString* ponto = nullptr, int* perc = nullptr) {
    TApuraEFDFiscal apuracao(kApContrib, kApContrib, ini, fim, &c);
    apuracao.PontoProcessamento = ponto;
    apuracao.PercProcessamento = perc;
    apuracao.Processar();
}

// Runs one operation of the book on a month of 2024 as the panels do: the grid row copied into
// the period object, the whole month, its own transaction (or, with TransacaoDaJanela, one
// transaction of the caller around it all, as the book's window computes). The message of a
// refusal, else empty.
inline QString OperarMes(TConexaoServidor& c, int mes, void (TControleEscrita::*operacao)(),
                         bool TransacaoDaJanela = false) {
    auto e = TClasseNegocio::Novo<TControleEscritaFiscal>(&c);
    e->Setcnpj_licenca(kApContrib);
    e->cod_fcontribuinte = kApContrib;
    e->cod_festabelecimento = kApContrib;
    e->flg_livro_fiscal = QStringLiteral("F");
    e->cod_escriturario = 1;
    e->Setcod_usuario(1);
    e->dta_ini_exercicio = TDate::FromQDate(QDate(2024, 1, 1));
    e->dta_fim_exercicio = TDate::FromQDate(QDate(2024, 12, 31));
    e->MontarDataSetEscrita();
    TClientDataSet* ds = e->DataSetEscrita();
    for (ds->First(); !ds->Eof(); ds->Next())
        if (ds->FieldByName(QStringLiteral("mes_escrita"))->AsString().toInt() == mes)
            break;
    e->DataSetToAtributoFixo(ds);
    const QDate ini(2024, mes, 1);
    e->dta_ini_escrita = TDateTime::FromQDate(ini);
    e->dta_fim_escrita = TDateTime::FromQDate(ini.addMonths(1).addDays(-1));
    e->SetFlgControlaTransacao(!TransacaoDaJanela);
    try {
        if (TransacaoDaJanela)
            c.StartTransaction();
        ((*e).*operacao)();
        if (TransacaoDaJanela)
            c.CommitTransaction();
    } catch (const EVorstalException& erro) {
        if (TransacaoDaJanela && c.InTransaction())
            c.RollBackTransaction();
        return erro.Message;
    }
    return QString();
}

// Runs statements on the test database; a failure names the server's message.
inline void ExecutarSQL(const QString& sql) {
    try {
        TesteBanco::Executar(sql);
    } catch (const EVorstalException& e) {
        FAIL() << e.Message2.toStdString();
    }
}

inline std::string Texto(const QStringList& l) {
    return l.join(QLatin1Char('\n')).toStdString();
}

}  // namespace TesteApuracaoIcms
