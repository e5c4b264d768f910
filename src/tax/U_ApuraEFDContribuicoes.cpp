/*
 * Computes a taxpayer's PIS and COFINS for one period and stores the result. Constructing the
 * object already clears what an earlier run stored for the period; Processar then loads the
 * movement, sets credits against each contribution and generates the F700 deduction. Four ledger
 * objects, created once and reused row after row, carry the table rows, so their fields hold
 * whatever row was handled last. Amounts are calculated as Currency and turned into double when
 * they go into those objects. Progress is reported through two optional pointers.
 */
#include "U_ApuraEFDContribuicoes.h"

#include <QCoreApplication>

#include "U_ApuraSPED.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_CuponsSemEquipamento.h"
#include "U_DeducaoDiversa.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_NaturezaReceita.h"
#include "U_TravaApuracao.h"
#include "U_TrechoTransacao.h"
#include "U_VorstalException.h"

namespace {

// The ledger objects commit nothing on their own: their writes belong to the stretch that runs
// them, and that to the caller's transaction when there is one.
template <class T>
TNegocioPtr<T> LedgerContrib(TConexaoServidor* Conexao, const QString& Licenca) {
    auto o = TClasseNegocio::Novo<T>(Conexao);
    o->SetFlgControlaTransacao(false);
    o->Setcnpj_licenca(Licenca);
    return o;
}

// The ledger fields are doubles, so amounts pass through here before they are added, subtracted or
// compared, which keeps binary rounding residue out of tests such as R > disp.
Currency Moeda(double v) {
    return Currency::FromDouble(v);
}

// These columns together identify one credit row. They are copied from a reading into the ledger
// object before Ler, and AtualizarUsoCredito spells out the same eight in its where clause, so a
// change to the key has to be made in both.
const char* const kChaveCredito[] = {"cod_fcontribuinte", "dta_ini_escrita",    "dta_fim_escrita",
                                     "flg_tipo_contrib",  "flg_ind_origem_reg", "cod_ftipo_credito",
                                     "flg_ind_cred_ori",  "alq_contrib"};

}  // namespace

TApuraEFDContribuicoes::TApuraEFDContribuicoes(const QString& codcontribuinte, const QDate& dtaini,
                                               const QDate& dtafim,
                                               TConexaoServidor* ConexaoServidor, QObject* parent)
    : TProcessamentoBase(ConexaoServidor, parent),
      fcodfcontribuinte(codcontribuinte),
      fdtainiescrita(dtaini),
      fdtafimescrita(dtafim) {
    // The constructor works on the database and can throw. Once the reopening check passes, the
    // period's stored computation is deleted and that deletion confirmed before the constructor
    // returns. Without a caller's transaction around both steps, an object created and never
    // processed leaves the period empty.
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select cnpj_licenca from tab_fcontribuinte where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(fcodfcontribuinte),
        ds);
    if (!ds.IsEmpty()) {
        ds.First();
        FLicenca = ds.Fields(0)->AsString();
    }
    // The order matters from here on: the ledger objects need FLicenca, read above, and the
    // deletion's queries need FVersao.
    PegarVersaoLayout();
    cnCreditoApuracao = LedgerContrib<TCCreditoApur>(FConexaoServidor, FLicenca);
    cnContribApuracao = LedgerContrib<Tccontribapur>(FConexaoServidor, FLicenca);
    cnControleCredito = LedgerContrib<TCCreditoControle>(FConexaoServidor, FLicenca);
    cnCreditoUtilizado = LedgerContrib<TCreditoUtilizado>(FConexaoServidor, FLicenca);
    // Checked before anything is deleted, since ExcluirApuracaoPeriodo also removes the uses that
    // later periods made of these credits.
    VerificarReabertura();
    TTrechoTransacao limpeza(*FConexaoServidor, QStringLiteral("apuracao_contrib_limpeza"));
    // Locked within the same stretch as the deletion, so two runs on the same period do not clear
    // it at once.
    TravarPeriodo(*FConexaoServidor, fcodfcontribuinte, fdtainiescrita);
    ExcluirApuracaoPeriodo();
    limpeza.Confirmar();
}

TApuraEFDContribuicoes::~TApuraEFDContribuicoes() = default;

void TApuraEFDContribuicoes::PegarVersaoLayout() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        ApuraSPED::SQLApuraVersaoLayout(fdtainiescrita, fdtafimescrita, FConexaoServidor->TipoBD(),
                                        tpsPisCofins),
        ds);
    // The default stands when the query finds no layout for the period.
    FVersao = QStringLiteral("9");
    if (!ds.IsEmpty()) {
        ds.First();
        FVersao = ds.FieldByName(QStringLiteral("COD_FVERSAO"))->AsString();
    }
}

// Reopening gives back what later periods took of this period's credits: not when one of them
// is closed, whose file would no longer match its rows.
void TApuraEFDContribuicoes::VerificarReabertura() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        ApuraSPED::SQLUsoCreditoPeriodoFechado(fcodfcontribuinte, FConexaoServidor->TipoBD(),
                                               fdtainiescrita, fdtafimescrita),
        ds);
    // A single row with a null date counts as no closed use, just like an empty result.
    ds.First();
    if (ds.IsEmpty() || ds.Fields(0)->IsNull())
        return;
    // The message names the closed period by month and year: a date of 1 March 2024 appears as
    // 03/2024.
    throw EVorstalError(
        QStringLiteral("Reabertura negada: os créditos desta escrituração foram utilizados na "
                       "escrituração de %1, que se encontra fechada.")
            .arg(ds.Fields(0)->AsDate().toString(QStringLiteral("MM/yyyy"))));
}

void TApuraEFDContribuicoes::ExcluirApuracaoPeriodo() {
    TClientDataSet ds;
    // The contribution type is left empty here, whereas ApurarContribuicao passes "1" or "2" to
    // the same query.
    FConexaoServidor->AbrirSQL(
        ApuraSPED::SQLApuraCreditoContribLeitura(fcodfcontribuinte, QString(), FVersao,
                                                 FConexaoServidor, fdtainiescrita, fdtafimescrita),
        ds);
    for (ds.First(); !ds.Eof(); ds.Next()) {
        for (const char* c : kChaveCredito) {
            const QString coluna = QString::fromLatin1(c);
            cnCreditoApuracao->SetarValorAtributo(coluna, ds.FieldByName(coluna)->Value());
        }
        // The query supplies the key; Ler loads the full row into the object before it is deleted.
        cnCreditoApuracao->Ler();
        cnCreditoApuracao->Excluir();
    }

    // The contribution rows are deleted by their key alone, without a reading first: "2" is COFINS
    // and "1" is PIS, as in Processar.
    for (const char* t : {"2", "1"}) {
        cnContribApuracao->cod_fcontribuinte = fcodfcontribuinte;
        cnContribApuracao->dta_ini_escrita = fdtainiescrita;
        cnContribApuracao->dta_fim_escrita = fdtafimescrita;
        cnContribApuracao->flg_tipo_contrib = QString::fromLatin1(t);
        cnContribApuracao->Excluir();
    }

    // The uses later periods made of this period's credits, then the period's own uses of
    // earlier credits: each deletion gives its amount back to the control row it used.
    const auto excluirUsos = [&](const QString& sSQL) {
        TClientDataSet usos;
        FConexaoServidor->AbrirSQL(sSQL, usos);
        for (usos.First(); !usos.Eof(); usos.Next()) {
            for (const char* c : {"cod_fcontribuinte", "dta_ini_escrita", "dta_fim_escrita",
                                  "flg_tipo_contrib", "num_credito_utilizado"}) {
                const QString coluna = QString::fromLatin1(c);
                cnCreditoUtilizado->SetarValorAtributo(coluna, usos.FieldByName(coluna)->Value());
            }
            cnCreditoUtilizado->Ler();
            cnCreditoUtilizado->Excluir();
        }
    };
    // Both groups of uses go before the control rows below, because each deletion still has to
    // find the control row that gets its amount back.
    excluirUsos(TCreditoUtilizado::SQLRetornaRegistrosPeriodoApuracao(
        fcodfcontribuinte, fdtainiescrita, fdtafimescrita, FConexaoServidor));
    excluirUsos(
        QStringLiteral("select cod_fcontribuinte, dta_ini_escrita, dta_fim_escrita, "
                       "flg_tipo_contrib, num_credito_utilizado from tab_fcredito_utilizado where "
                       "cod_fcontribuinte = ") +
        TConexaoServidor::Texto(fcodfcontribuinte) + QStringLiteral(" and dta_ini_escrita = ") +
        FConexaoServidor->DataToSQL(fdtainiescrita) + QStringLiteral(" and dta_fim_escrita = ") +
        FConexaoServidor->DataToSQL(fdtafimescrita));

    // Deleted by key alone: automatic rows are refused to users, not to their own apuration.
    TClientDataSet ctl;
    // "A" selects this period's own control rows; UtilizarCreditosAnteriores reads with "P" the
    // rows it draws credit from.
    FConexaoServidor->AbrirSQL(ApuraSPED::SQLApuraControleCreditoLeitura(
                                   fcodfcontribuinte, QString(), QStringLiteral("A"),
                                   FConexaoServidor, FVersao, fdtainiescrita, fdtafimescrita),
                               ctl);
    for (ctl.First(); !ctl.Eof(); ctl.Next()) {
        for (const char* c : {"cod_fcontribuinte", "num_ccredito_controle", "dta_ini_escrita",
                              "dta_fim_escrita", "flg_tipo_contrib"}) {
            const QString coluna = QString::fromLatin1(c);
            cnControleCredito->SetarValorAtributo(coluna, ctl.FieldByName(coluna)->Value());
        }
        cnControleCredito->CarregarEstruturaTabela();
        // The delete statement is built from the key fields just set and run directly, without
        // going through the object's own Excluir.
        FConexaoServidor->ExecutarSQL(cnControleCredito->MontarSQLExcluir());
    }
}

void TApuraEFDContribuicoes::TravarPeriodo(TConexaoServidor& Conexao, const QString& Contribuinte,
                                           const QDate& Inicio) {
    // The lock is identified by the kind of computation, the taxpayer and the start date. The end
    // date takes no part, so two periods that start on the same day share one lock.
    TTravaApuracao::Travar(Conexao, TTravaApuracao::taPisCofins, Contribuinte, QString(), Inicio);
}

void TApuraEFDContribuicoes::EfetuarPreValidacao() {
    TProcessamentoBase::EfetuarPreValidacao();
}

void TApuraEFDContribuicoes::EfetuarValidacao() {
    TProcessamentoBase::EfetuarValidacao();
    auto mapa = TClasseNegocio::Novo<TNaturezaReceita>(FConexaoServidor);
    mapa->codcontribuinte = fcodfcontribuinte;
    mapa->dtaini = fdtainiescrita;
    mapa->dtafin = fdtafimescrita;
    mapa->flgCM = 1;
    mapa->MontarDataSetCab();
    // A single row in this dataset is enough to stop the computation: it stands for movement
    // without a mapped revenue nature code.
    if (mapa->DataSetCab() != nullptr && !mapa->DataSetCab()->IsEmpty()) {
        const QString texto = QStringLiteral(
            "Não Foi Possivel Apurar o Movimento. \r\nExistem Movimentos sem Mapeamento de "
            "Codigo de Natureza de Receita.\r\nVá até o modulo de mapeamento e faça a correção.");
        throw EVorstalException(texto, texto);
    }
}

void TApuraEFDContribuicoes::AtualizarPontoProcessamento(const QString& PontoProc) {
    // The pointer is optional. processEvents lets the interface repaint during the long run, but
    // it also delivers clicks and timers, so other code may run at this point while Processar's
    // transaction is open.
    if (PontoProcessamento != nullptr)
        *PontoProcessamento = PontoProc;
    QCoreApplication::processEvents();
}

void TApuraEFDContribuicoes::AtualizarPercentualProcessamento(int PercentualProc) {
    if (PercProcessamento != nullptr)
        *PercProcessamento = PercentualProc;
    QCoreApplication::processEvents();
}

void TApuraEFDContribuicoes::Processar() {
    TProcessamentoBase::Processar();
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select flg_inc_trib from tab_fcontribuinte where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(fcodfcontribuinte),
        ds);
    // A taxpayer that is not found is treated like one with an empty regime code. The regime must
    // be known before the loads, the coupon check and ApurarContribuicao, which all read
    // FIncidencia.
    ds.First();
    FIncidencia = TiposFiscais::StringToTipoIncidenciaTributaria(
        ds.IsEmpty() ? QString() : ds.Fields(0)->AsString());

    // The loads, the credit use and the F700 row stay whole: an own transaction, or part of the
    // caller's.
    TTrechoTransacao apuracao(*FConexaoServidor, QStringLiteral("apuracao_contrib"));
    // Locked again because the constructor's lock was taken in a stretch that has already been
    // confirmed.
    TravarPeriodo(*FConexaoServidor, fcodfcontribuinte, fdtainiescrita);
    AtualizarPontoProcessamento(QStringLiteral("Carga Créditos..."));
    CarregarMovimento();
    AnotarCuponsSemEquipamento();
    AtualizarPercentualProcessamento(25);
    AtualizarPontoProcessamento(QStringLiteral("Carga Contribuições..."));
    AtualizarPercentualProcessamento(50);
    AtualizarPontoProcessamento(QStringLiteral("Apurando PIS..."));
    // Needs the rows stored by CarregarMovimento. PIS and COFINS are computed one after the other
    // through the same ledger objects.
    ApurarContribuicao(QStringLiteral("1"));
    AtualizarPercentualProcessamento(70);
    AtualizarPontoProcessamento(QStringLiteral("Apurando COFINS..."));
    ApurarContribuicao(QStringLiteral("2"));
    AtualizarPercentualProcessamento(80);
    AtualizarPontoProcessamento(QStringLiteral("Gerando Dados de Deduções F700..."));
    // Runs after both contributions because it reads back the deduction amounts that
    // ApurarContribuicao stored for them.
    GerarDeducoesF700();
    apuracao.Confirmar();
    AtualizarPercentualProcessamento(90);
}

void TApuraEFDContribuicoes::AnotarCuponsSemEquipamento() {
    AvisosCupons = TCuponsSemEquipamento(fcodfcontribuinte, QString(), fdtainiescrita,
                                         fdtafimescrita, RegistrosNaoCumulativos(FIncidencia))
                       .Avisos(*FConexaoServidor);
    // The warnings stay in AvisosCupons for the caller as well as going to the log; as_const keeps
    // the loop from detaching the shared Qt container.
    for (const QString& aviso : std::as_const(AvisosCupons))
        GravarLog(tlAlerta, aviso + QStringLiteral(": fora da apuração de PIS/COFINS"), true);
}

// The loads in one transaction: a period is loaded whole or not at all, and a failure
// is logged and raised with the statement that failed.
void TApuraEFDContribuicoes::CarregarMovimento() {
    ApuraSPED::TApuracaoContrib a;
    a.CodContribuinte = fcodfcontribuinte;
    a.Incidencia = FIncidencia;
    a.Versao = FVersao;
    a.TipoProcSPED = tpsPisCofins;
    a.TipoBD = FConexaoServidor->TipoBD();
    a.DataInicial = fdtainiescrita;
    a.DataFinal = fdtafimescrita;
    // Remembers the statement being run so that the handler can report it. It is still empty when
    // the failure comes from reading the key ranges.
    QString atual;
    try {
        // Declared inside the try block, so a failure destroys the stretch, unconfirmed, before
        // the handler writes to the log.
        TTrechoTransacao carga(*FConexaoServidor, QStringLiteral("apuracao_contrib_carga"));
        // The period's key ranges are read once and go into every load as numbers.
        ApuraSPED::LerFaixasContrib(*FConexaoServidor, a);
        for (const QString& sql : ApuraSPED::SQLCargasContrib(a)) {
            atual = sql;
            FConexaoServidor->ExecutarSQL(sql);
        }
        carga.Confirmar();
    } catch (const std::exception& e) {
        const QString msg =
            QStringLiteral("Falha na carga da apuração de PIS/COFINS: %1").arg(MensagemExcecao(e));
        GravarLog(tlErro, msg + QStringLiteral(" - ") + atual, true);
        // Raised again so that Processar stops here, before any contribution is computed from a
        // partial load and before its own stretch is confirmed.
        throw EVorstalError(msg, atual);
    }
}

void TApuraEFDContribuicoes::ApurarContribuicao(const QString& TipoContrib) {
    // Sets the period's credits against the contribution first, then credits kept from earlier
    // periods, and writes the totals to the contribution row at the end. T is the contribution
    // due, R what is still uncovered, D the part covered by this period's credits and U the part
    // covered by earlier ones.
    Tccontribapur& contrib = *cnContribApuracao;
    contrib.cod_fcontribuinte = fcodfcontribuinte;
    contrib.dta_ini_escrita = fdtainiescrita;
    contrib.dta_fim_escrita = fdtafimescrita;
    contrib.flg_tipo_contrib = TipoContrib;
    contrib.Ler();

    // Only a purely cumulative taxpayer starts from the cumulative total; the other regimes start
    // from the non-cumulative one.
    const Currency T = Moeda(FIncidencia == titCumulativo ? contrib.vlr_tot_cont_cum_per
                                                          : contrib.vlr_tot_cont_nc_per);
    Currency R = T;

    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        ApuraSPED::SQLApuraCreditoContribLeitura(fcodfcontribuinte, TipoContrib, FVersao,
                                                 FConexaoServidor, fdtainiescrita, fdtafimescrita),
        ds);
    TCCreditoApur& cred = *cnCreditoApuracao;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        for (const char* c : kChaveCredito) {
            const QString coluna = QString::fromLatin1(c);
            cred.SetarValorAtributo(coluna, ds.FieldByName(coluna)->Value());
        }
        cred.Ler();
        const Currency disp = Moeda(cred.vlr_cred_disp);
        Currency desc;
        // Each credit covers as much of R as it can, in the order of the query. With T = 1000 and
        // credits of 600 and 700, the first is used whole (flag "0", R falls to 400), and the
        // second gives 400 (flag "1"), keeps a balance of 300 and brings R to 0. Any further
        // credit is stored with flag "1" and no use.
        if (R <= Currency()) {
            cred.flg_ind_desc_cred = QStringLiteral("1");
        } else if (R > disp) {
            cred.flg_ind_desc_cred = QStringLiteral("0");
            desc = disp;
        } else {
            cred.flg_ind_desc_cred = QStringLiteral("1");
            desc = R;
        }
        R -= desc;
        const Currency saldo = disp - desc;
        cred.vlr_cred_desc = desc.ToDouble();
        cred.vlr_sld_cred = saldo.ToDouble();
        AtualizarUsoCredito(cred);

        // What is left of a credit becomes a control row, the balance that other periods can draw
        // on. In the example above that is a row of 300.
        if (saldo > Currency()) {
            TCCreditoControle& ctl = *cnControleCredito;
            ctl.cod_fcontribuinte = cred.cod_fcontribuinte;
            ctl.num_ccredito_controle = ctl.PegarProximoSequencial();
            ctl.dta_ini_escrita = cred.dta_ini_escrita;
            ctl.dta_fim_escrita = cred.dta_fim_escrita;
            ctl.flg_tipo_contrib = cred.flg_tipo_contrib;
            ctl.flg_ind_origem_reg = cred.flg_ind_origem_reg;
            ctl.cod_ftipo_credito = cred.cod_ftipo_credito;
            // The control table uses two-digit origin codes: "0" becomes "01" and any other value
            // "02".
            ctl.flg_ind_cred_ori = cred.flg_ind_cred_ori == QStringLiteral("0")
                                       ? QStringLiteral("01")
                                       : QStringLiteral("02");
            ctl.cod_fparticipante.clear();
            // The object is reused for every balance, so the amounts of the previous row have to
            // be cleared; the leftover then fills both the computed and the available amounts.
            ctl.vlr_cred_ext_apu = ctl.vlr_cred_desc_pa_ant = ctl.vlr_cred_per_pa_ant = 0;
            ctl.vlr_cred_dcomp_pa_ant = ctl.vlr_cred_desc_efd = ctl.vlr_cred_per_efd = 0;
            ctl.vlr_cred_dcomp_efd = ctl.vlr_cred_trans = ctl.vlr_cred_out = 0;
            ctl.vlr_cred_apu = ctl.vlr_tot_cred_apu = saldo.ToDouble();
            ctl.vlr_sd_cred_disp_efd = ctl.vlr_sld_cred_fim = saldo.ToDouble();
            ctl.Incluir();
        }
    }

    // A cumulative taxpayer's contribution row takes no earlier credit.
    Currency U;
    if (R > Currency() && FIncidencia != titCumulativo)
        U = UtilizarCreditosAnteriores(R, TipoContrib);
    // R is not reduced by U, so D holds just this period's credits. With T = 1000 and R = 300, D
    // is 700 even if U covers the other 300.
    const Currency D = T - R;

    // Under both regimes the credits go against the non-cumulative contribution alone and the
    // cumulative one is paid as it stands.
    if (FIncidencia == titNaoCumulativo || FIncidencia == titAmbos) {
        // With a contribution of 1000, D = 700 and U = 200, 100 remains due; retentions of 30 and
        // other deductions of 20 then leave 50 to pay.
        const Currency dev = Moeda(contrib.vlr_tot_cont_nc_per) - D - U;
        contrib.vlr_tot_cred_desc = D.ToDouble();
        contrib.vlr_tot_cred_desc_ant = U.ToDouble();
        contrib.vlr_tot_cont_nc_dev = dev.ToDouble();
        contrib.vlr_cont_nc_rec =
            (dev - Moeda(contrib.vlr_ret_nc) - Moeda(contrib.vlr_out_ded_nc)).ToDouble();
    }
    if (FIncidencia == titCumulativo || FIncidencia == titAmbos) {
        contrib.vlr_cont_cum_rec = (Moeda(contrib.vlr_tot_cont_cum_per) -
                                    Moeda(contrib.vlr_ret_cum) - Moeda(contrib.vlr_out_ded_cum))
                                       .ToDouble();
        if (FIncidencia == titCumulativo && D > Currency()) {
            contrib.vlr_out_ded_cum = contrib.vlr_tot_cont_cum_per;
            contrib.vlr_cont_cum_rec = 0;
        }
    }
    // Deductions larger than the contribution can make a part negative, but the total to pay is
    // never stored below zero.
    const Currency total = Moeda(contrib.vlr_cont_nc_rec) + Moeda(contrib.vlr_cont_cum_rec);
    contrib.vlr_tot_cont_rec = total > Currency() ? total.ToDouble() : 0;
    // Until this call the totals exist only in the object. The fields not touched above go back as
    // Ler brought them.
    contrib.Alterar();
}

// Writes only the use of the credit: the loaded row keeps its other values, nulls included
// (a credit without quantity has no quantity base nor rate per quantity).
void TApuraEFDContribuicoes::AtualizarUsoCredito(const TCCreditoApur& Cred) {
    // The rate is part of the key, so it is written with four decimals to match the stored row,
    // while the amounts take two.
    const QString sql =
        QStringLiteral("update tab_fccredito_apur set flg_ind_desc_cred = ") +
        TConexaoServidor::Texto(Cred.flg_ind_desc_cred) + QStringLiteral(", vlr_cred_desc = ") +
        TConexaoServidor::FloatToSQL(Cred.vlr_cred_desc, 2) + QStringLiteral(", vlr_sld_cred = ") +
        TConexaoServidor::FloatToSQL(Cred.vlr_sld_cred, 2) +
        QStringLiteral(" where cod_fcontribuinte = ") +
        TConexaoServidor::Texto(Cred.cod_fcontribuinte) +
        QStringLiteral(" and dta_ini_escrita = ") +
        FConexaoServidor->DataToSQL(Cred.dta_ini_escrita) +
        QStringLiteral(" and dta_fim_escrita = ") +
        FConexaoServidor->DataToSQL(Cred.dta_fim_escrita) +
        QStringLiteral(" and flg_tipo_contrib = ") +
        TConexaoServidor::Texto(Cred.flg_tipo_contrib) +
        QStringLiteral(" and flg_ind_origem_reg = ") +
        TConexaoServidor::Texto(Cred.flg_ind_origem_reg) +
        QStringLiteral(" and cod_ftipo_credito = ") + QString::number(Cred.cod_ftipo_credito) +
        QStringLiteral(" and flg_ind_cred_ori = ") +
        TConexaoServidor::Texto(Cred.flg_ind_cred_ori) + QStringLiteral(" and alq_contrib = ") +
        TConexaoServidor::FloatToSQL(Cred.alq_contrib, 4);
    FConexaoServidor->ExecutarSQL(sql);
}

Currency TApuraEFDContribuicoes::UtilizarCreditosAnteriores(const Currency& R,
                                                            const QString& TipoContrib) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(ApuraSPED::SQLApuraControleCreditoLeitura(
                                   fcodfcontribuinte, TipoContrib, QStringLiteral("P"),
                                   FConexaoServidor, FVersao, fdtainiescrita, fdtafimescrita),
                               ds);
    Currency U;
    TCreditoUtilizado& uso = *cnCreditoUtilizado;
    // Draws on earlier credits row by row until R is covered. With R = 300 and balances of 200 and
    // 250, the first row gives 200 and the second the missing 100; rows after that are not
    // touched.
    for (ds.First(); !ds.Eof() && U < R; ds.Next()) {
        // Each column of the reading is copied to the attribute of the same name in lower case, so
        // the query's column names must match the attributes of the use record.
        for (int i = 0; i < ds.FieldCount(); ++i) {
            const TField* f = ds.Fields(i);
            uso.SetarValorAtributo(f->FieldName().toLower(), f->Value());
        }
        // The calculation runs twice: here to obtain the balance available before this use, and
        // again after the used amount is set, so that the stored balance reflects it.
        uso.EfetuarCalculos();
        const Currency B = Moeda(uso.vlr_sld_cred_fim);
        const Currency falta = R - U;
        const Currency valor = B < falta ? B : falta;
        uso.vlr_cred_desc_efd = valor.ToDouble();
        U += valor;
        uso.EfetuarCalculos();
        uso.num_credito_utilizado = uso.PegarProximoSequencial();
        uso.Incluir();
    }
    return U;
}

void TApuraEFDContribuicoes::GerarDeducoesF700() {
    // Cleared first, so a warning from an earlier run does not survive a successful one.
    AvisoDeducao.clear();
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        ApuraSPED::SQLContribuicoesApuradas(fcodfcontribuinte, FConexaoServidor->TipoBD(),
                                            fdtainiescrita, fdtafimescrita),
        ds);
    // Both amounts stay zero when the period has no row for that contribution.
    Currency pis;
    Currency cofins;
    for (ds.First(); !ds.Eof(); ds.Next()) {
        const Currency v = ds.FieldByName(QStringLiteral("vlr_out_ded_cum"))->AsCurrency();
        if (ds.FieldByName(QStringLiteral("flg_tipo_contrib"))->AsString() == QStringLiteral("1"))
            pis = v;
        else
            cofins = v;
    }
    // A failure here becomes a warning in AvisoDeducao instead of an exception, so Processar still
    // confirms the contributions already computed.
    try {
        {
            // The deletion is confirmed in a stretch of its own, before the insertion starts. If
            // the insertion then fails, the old automatic deduction stays deleted.
            TTrechoTransacao exclusao(*FConexaoServidor,
                                      QStringLiteral("apuracao_contrib_f700_exclusao"));
            TDeducaoDiversa::ExcluirLancamentoAutomatico(FConexaoServidor, fcodfcontribuinte,
                                                         fdtainiescrita, fdtafimescrita);
            exclusao.Confirmar();
        }
        if (pis > Currency()) {
            TTrechoTransacao inclusao(*FConexaoServidor, QStringLiteral("apuracao_contrib_f700"));
            auto ded = TClasseNegocio::Novo<TDeducaoDiversa>(FConexaoServidor);
            ded->Setcnpj_licenca(FLicenca);
            // The object must not commit by itself; the write belongs to the stretch opened above.
            ded->SetFlgControlaTransacao(false);
            // The row of the period being computed: its period check is not for this row.
            ded->ValidarPeriodo = false;
            ded->cod_fcontribuinte = fcodfcontribuinte;
            ded->cod_festabelecimento = fcodfcontribuinte;
            ded->cod_fparticipante = fcodfcontribuinte;
            ded->num_fdeducao_diversa = ded->PegarProximoSequencial();
            // The deduction is dated on the last day of the period.
            ded->dta_competencia = fdtafimescrita;
            ded->flg_ori_ded = QStringLiteral("99");
            ded->flg_nat_ded = QStringLiteral("1");
            ded->vlr_ded_pis = pis.ToDouble();
            ded->vlr_ded_cofins = cofins.ToDouble();
            ded->vlr_bc_oper = 0;
            ded->des_inf_comp.clear();
            ded->cod_fsistema = QStringLiteral("LEDRAVON01");
            ded->flg_status_reg = 1;
            ded->flg_tipo_lancamento = QStringLiteral("A");
            ded->Incluir();
            inclusao.Confirmar();
        }
    } catch (const std::exception& e) {
        // A lost session is no warning: the whole computation went with it.
        if (TConexaoServidor::ConexaoPerdida(e))
            throw;
        // A refused check comes as the validation's alert with the check's text as detail.
        const auto* alerta = dynamic_cast<const EVorstalAlert*>(&e);
        AvisoDeducao = alerta != nullptr && !alerta->Message2.isEmpty() ? alerta->Message2
                                                                        : MensagemExcecao(e);
        GravarLog(tlErro, AvisoDeducao, true);
    }
}
