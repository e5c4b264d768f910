#include "U_ApuraEFDFiscal.h"

#include <QCoreApplication>

#include "U_ApuraAjustesDocumento.h"
#include "U_ApuraSPEDArquivo.h"
#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_TravaApuracao.h"
#include "U_VorstalException.h"

namespace {

template <class T>
TNegocioPtr<T> LedgerApuracao(TConexaoServidor* Conexao, const QString& Licenca) {
    auto o = TClasseNegocio::Novo<T>(Conexao);
    // Inside a transaction of the caller the ledger writes commit with it, not on their own.
    o->SetFlgControlaTransacao(!Conexao->InTransaction());
    o->Setcnpj_licenca(Licenca);
    return o;
}

Currency Maior(const Currency& a, const Currency& b) {
    return a > b ? a : b;
}

// A column of the first row of a sums query (zero when null or without rows).
Currency Coluna(TClientDataSet& Ds, const char* Nome) {
    if (Ds.IsEmpty())
        return Currency();
    Ds.First();
    const TField* f = Ds.FieldByName(QString::fromLatin1(Nome));
    return f->IsNull() ? Currency() : f->AsCurrency();
}

}  // namespace

TApuraEFDFiscal::TApuraEFDFiscal(const QString& codcontribuinte, const QString& codestabelecimento,
                                 const QDate& dtaini, const QDate& dtafim,
                                 TConexaoServidor* ConexaoServidor, QObject* parent)
    : TProcessamentoBase(ConexaoServidor, parent),
      fcodfcontribuinte(codcontribuinte),
      fcodfestabelecimento(codestabelecimento),
      fdtainiescrita(dtaini),
      fdtafimescrita(dtafim) {
    FTrava =
        std::make_unique<TTravaApuracao>(*FConexaoServidor, TTravaApuracao::taIcmsIpi,
                                         fcodfcontribuinte, fcodfestabelecimento, fdtainiescrita);
    // The rows carry the tenant of their taxpayer.
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select cnpj_licenca from tab_fcontribuinte where cod_fcontribuinte = ") +
            TConexaoServidor::Texto(fcodfcontribuinte),
        ds);
    if (!ds.IsEmpty()) {
        ds.First();
        FLicenca = ds.Fields(0)->AsString();
    }
    PegarVersaoLayout();
    cnICMSApuracao = LedgerApuracao<TICMSApuracao>(FConexaoServidor, FLicenca);
    cnICMSSTApuracao = LedgerApuracao<TICMSSTApuracao>(FConexaoServidor, FLicenca);
    cnICMSDIFALApuracao = LedgerApuracao<TICMSDIFALApuracao>(FConexaoServidor, FLicenca);
    cnIPIApuracao = LedgerApuracao<TIPIApuracao>(FConexaoServidor, FLicenca);
    Passo([this] { ExcluirApuracaoPeriodo(); });
}

void TApuraEFDFiscal::ConexaoCaiu(const QDate& Inicio, const QString& OQueFicou) {
    TErroServidor erro;
    erro.ConexaoPerdida = true;
    erro.Mensagem = QStringLiteral("A conexão com o servidor caiu.");
    throw EErroServidorBD(
        erro, QString(),
        QStringLiteral("A apuração de ICMS/IPI de %1 foi interrompida: a conexão com o servidor "
                       "caiu durante o processamento. %2 Apure o mês novamente.")
            .arg(Inicio.toString(QStringLiteral("MM/yyyy")), OQueFicou));
}

bool TApuraEFDFiscal::ConexaoPerdida(TConexaoServidor& Conexao, const std::exception& e) {
    return TConexaoServidor::ConexaoPerdida(e) || !Conexao.Conectado();
}

void TApuraEFDFiscal::Passo(const std::function<void()>& Executar) {
    // Inside the caller's transaction the server undoes everything of it when the session
    // ends; otherwise each ledger write has already committed on its own.
    const bool transacaoDoChamador = FConexaoServidor->InTransaction();
    try {
        Executar();
    } catch (const std::exception& e) {
        if (!ConexaoPerdida(*FConexaoServidor, e))
            throw;
        // The statement and the server's words go to the log, not to the user.
        GravarLog(tlErro, QStringLiteral("[TApuraEFDFiscal] ") + MensagemExcecao(e), true);
        ConexaoCaiu(fdtainiescrita,
                    transacaoDoChamador
                        ? NadaAlterado()
                        : QStringLiteral("Os livros de apuração do mês ficaram incompletos: o "
                                         "que foi excluído ou gravado antes da queda ficou "
                                         "assim, e o status do mês ficou como estava."));
    }
}

QString TApuraEFDFiscal::NadaAlterado() {
    return QStringLiteral(
        "Nada do mês foi alterado: o servidor desfez a apuração inteira, e os "
        "livros de apuração e o status do mês ficaram como estavam.");
}

TApuraEFDFiscal::~TApuraEFDFiscal() = default;

ApuraSPED::TPeriodoApuracao TApuraEFDFiscal::Periodo() const {
    ApuraSPED::TPeriodoApuracao p;
    p.CodContribuinte = fcodfcontribuinte;
    p.CodEstabelecimento = fcodfestabelecimento;
    p.DtaIni = fdtainiescrita;
    p.DtaFim = fdtafimescrita;
    p.Conexao = FConexaoServidor;
    return p;
}

Currency TApuraEFDFiscal::Valor(const QString& sSQL, const QString& Coluna) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(sSQL, ds);
    if (ds.IsEmpty())
        return Currency();
    ds.First();
    const TField* f = ds.FieldByName(Coluna);
    return f->IsNull() ? Currency() : f->AsCurrency();
}

TApuraEFDFiscal::TAjustesPorUtilizacao TApuraEFDFiscal::AjustesPorUtilizacao(const QString& sSQL) {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(sSQL, ds);
    TAjustesPorUtilizacao a;
    if (ds.IsEmpty())
        return a;
    ds.First();
    Currency* valores[] = {&a.OutrosDebitos,  &a.EstornosCredito, &a.OutrosCreditos,
                           &a.EstornosDebito, &a.Deducoes,        &a.DebitosEspeciais};
    for (int u = 0; u < 6; ++u) {
        const TField* f = ds.FieldByName(QStringLiteral("VL_UTILIZACAO_%1").arg(u));
        *valores[u] = f->IsNull() ? Currency() : f->AsCurrency();
    }
    return a;
}

Currency TApuraEFDFiscal::SomaC190(const QString& UF, const QString& Coluna) {
    if (!FSomasC190Lidas) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(ApuraSPED::SQLApuraC190LocalPorUF(Periodo()), ds);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            QHash<QString, Currency>& uf =
                FSomasC190[ds.FieldByName(QStringLiteral("cod_fuf"))->AsString()];
            for (int i = 0; i < ds.FieldCount(); ++i) {
                const TField* f = ds.Fields(i);
                if (f->FieldName().compare(QStringLiteral("cod_fuf"), Qt::CaseInsensitive) != 0)
                    uf[f->FieldName().toLower()] = f->IsNull() ? Currency() : f->AsCurrency();
            }
        }
        FSomasC190Lidas = true;
    }
    const QString coluna = Coluna.toLower();
    if (!UF.isEmpty())
        return FSomasC190.value(UF).value(coluna);
    Currency total;
    for (const QHash<QString, Currency>& uf : std::as_const(FSomasC190))
        total += uf.value(coluna);
    return total;
}

void TApuraEFDFiscal::PegarVersaoLayout() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        ApuraSPED::SQLApuraVersaoLayout(fdtainiescrita, fdtafimescrita, FConexaoServidor->TipoBD(),
                                        tpsIcmsIpi),
        ds);
    FVersao = QStringLiteral("9");
    if (!ds.IsEmpty()) {
        ds.First();
        FVersao = ds.FieldByName(QStringLiteral("COD_FVERSAO"))->AsString();
    }
}

void TApuraEFDFiscal::ExcluirApuracaoPeriodo() {
    cnICMSApuracao->cod_fcontribuinte = fcodfcontribuinte;
    cnICMSApuracao->cod_festabelecimento = fcodfestabelecimento;
    cnICMSApuracao->dta_ini_escrita = fdtainiescrita;
    cnICMSApuracao->dta_fim_escrita = fdtafimescrita;
    cnICMSApuracao->Excluir();

    const ApuraSPED::TPeriodoApuracao p = Periodo();
    const auto excluirPorUF = [this](const QString& sSQL, TClasseNegocio& Ledger) {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(sSQL, ds);
        for (ds.First(); !ds.Eof(); ds.Next()) {
            for (const char* c : {"cod_fcontribuinte", "cod_festabelecimento", "dta_ini_escrita",
                                  "dta_fim_escrita", "cod_fuf"}) {
                const QString coluna = QString::fromLatin1(c);
                Ledger.SetarValorAtributo(coluna, ds.FieldByName(coluna)->Value());
            }
            Ledger.Excluir();
        }
    };
    excluirPorUF(ApuraSPED::SQLApuraICMSSTLeitura(p), *cnICMSSTApuracao);
    excluirPorUF(ApuraSPED::SQLApuraICMSDIFALLeitura(p), *cnICMSDIFALApuracao);

    cnIPIApuracao->cod_fcontribuinte = fcodfcontribuinte;
    cnIPIApuracao->cod_festabelecimento = fcodfestabelecimento;
    cnIPIApuracao->flg_ind_apur = TiposFiscais::TipoIndPeriodoApuracaoIPIToString(tipaiMensal);
    cnIPIApuracao->dta_ini_escrita = fdtainiescrita;
    cnIPIApuracao->dta_fim_escrita = fdtafimescrita;
    cnIPIApuracao->Excluir();
}

void TApuraEFDFiscal::EfetuarPreValidacao() {
    TProcessamentoBase::EfetuarPreValidacao();
}

void TApuraEFDFiscal::EfetuarValidacao() {
    TProcessamentoBase::EfetuarValidacao();
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(ApuraSPED::SQLApuraDIFALMunicipioSemUF(Periodo()), ds);
    if (ds.IsEmpty())
        return;
    ds.First();
    throw EVorstalError(
        QStringLiteral("Apuração do DIFAL negada: o município %1 - %2 não pertence a nenhuma UF "
                       "cadastrada.")
            .arg(ds.FieldByName(QStringLiteral("cod_fmunicipio"))->AsString(),
                 ds.FieldByName(QStringLiteral("des_municipio"))->AsString()));
}

void TApuraEFDFiscal::Processar() {
    Passo([this] {
        TProcessamentoBase::Processar();
        AtualizarPontoProcessamento(QStringLiteral("Apurando ICMS..."));
        ApurarICMS();
        AtualizarPercentualProcessamento(40);
        AtualizarPontoProcessamento(QStringLiteral("Apurando ICMS ST..."));
        ApurarICMSST();
        AtualizarPercentualProcessamento(60);
        AtualizarPontoProcessamento(QStringLiteral("Apurando ICMS DIFAL..."));
        ApurarICMSDIFAL();
        AtualizarPercentualProcessamento(80);
        AtualizarPontoProcessamento(QStringLiteral("Apurando IPI..."));
        ApurarIPI();
        AtualizarPercentualProcessamento(100);
    });
}

void TApuraEFDFiscal::AtualizarPontoProcessamento(const QString& PontoProc) {
    if (PontoProcessamento != nullptr)
        *PontoProcessamento = PontoProc;
    QCoreApplication::processEvents();
}

void TApuraEFDFiscal::AtualizarPercentualProcessamento(int PercentualProc) {
    if (PercProcessamento != nullptr)
        *PercProcessamento = PercentualProc;
    QCoreApplication::processEvents();
}

void TApuraEFDFiscal::ApurarICMS() {
    using namespace ApuraSPED;
    const TPeriodoApuracao p = Periodo();
    TICMSApuracao& a = *cnICMSApuracao;
    // Debits and credits of the records the file writes (C190, C390, C490, C590, C850/C890,
    // D190, D590); the records the system keeps no data for (C320, C690, C790, D300, D390,
    // D410, D690, D696) add nothing.
    Currency debitosTardios;
    {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(SQLApuraICMSArquivo(p, FVersao), ds);
        a.vlr_tot_debitos = Coluna(ds, "VL_DEBITOS");
        a.vlr_tot_creditos = Coluna(ds, "VL_CREDITOS");
        debitosTardios = Coluna(ds, "VL_DEB_ESP");
    }
    // The manual adjustments go each to the field of its use, the document adjustments by
    // their code.
    const TAjustesPorUtilizacao aj = AjustesPorUtilizacao(SQLAjusteManualICMS(p));
    const TAjustesDocumento doc = LerAjustesDocumento(p, SQLAjustesDocumentoICMS(p));
    a.vlr_aj_debitos = doc.Debitos;
    a.vlr_tot_aj_debitos = aj.OutrosDebitos;
    a.vlr_estornos_cred = aj.EstornosCredito;
    a.vlr_aj_creditos = doc.Creditos;
    a.vlr_tot_aj_creditos = aj.OutrosCreditos;
    a.vlr_estornos_deb = aj.EstornosDebito;
    a.vlr_sld_credor_ant =
        Valor(SQLApuraSaldoAnteriorICMS(p), QStringLiteral("VLR_SLD_CREDOR_TRANSPORTAR"));

    const Currency d =
        a.vlr_tot_debitos + a.vlr_aj_debitos + a.vlr_tot_aj_debitos + a.vlr_estornos_cred;
    const Currency c = a.vlr_tot_creditos + a.vlr_aj_creditos + a.vlr_tot_aj_creditos +
                       a.vlr_estornos_deb + a.vlr_sld_credor_ant;
    a.vlr_sld_apurado = Maior(d - c, Currency());
    a.vlr_tot_ded = aj.Deducoes + doc.Deducoes;
    a.vlr_icms_recolher = Maior(d - (c + a.vlr_tot_ded), Currency());
    a.vlr_sld_credor_transportar = Maior((c + a.vlr_tot_ded) - d, Currency());
    // The special debits are paid apart from the ledger's balance (extra-apuração).
    a.vlr_deb_esp = aj.DebitosEspeciais + doc.DebitosEspeciais + debitosTardios;
    a.Incluir();
}

void TApuraEFDFiscal::ApurarICMSST() {
    using namespace ApuraSPED;
    const TPeriodoApuracao p = Periodo();
    TICMSSTApuracao& st = *cnICMSSTApuracao;
    TClientDataSet ufs;
    FConexaoServidor->AbrirSQL(SQLApuraICMSSTCarga(p), ufs);
    for (ufs.First(); !ufs.Eof(); ufs.Next()) {
        st.cod_fcontribuinte = ufs.FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString();
        st.cod_festabelecimento =
            ufs.FieldByName(QStringLiteral("cod_festabelecimento"))->AsString();
        st.dta_ini_escrita = fdtainiescrita;
        st.dta_fim_escrita = fdtafimescrita;
        st.cod_fuf = ufs.FieldByName(QStringLiteral("cod_fuf"))->AsString();
        fcod_fuf = st.cod_fuf;

        st.vlr_sld_cred_ant_st = Valor(SQLApuraSaldoAnteriorICMSST(p, fcod_fuf),
                                       QStringLiteral("VLR_SLD_CRED_ST_TRANSPORTAR"));
        st.vlr_devol_st = SomaC190(fcod_fuf, QStringLiteral("vl_icms_st_e220c04"));
        st.vlr_ressarc_st = SomaC190(fcod_fuf, QStringLiteral("vl_icms_st_e220c05"));
        const TAjustesPorUtilizacao aj = AjustesPorUtilizacao(SQLAjusteManualICMSST(p, fcod_fuf));
        st.vlr_out_cred_st = aj.OutrosCreditos + aj.EstornosDebito +
                             SomaC190(fcod_fuf, QStringLiteral("vl_icms_st_e220c06"));
        const TAjustesDocumento doc =
            LerAjustesDocumento(p, SQLAjustesDocumentoICMSST(p, fcod_fuf));
        st.vlr_aj_creditos_st = doc.Creditos;
        st.vlr_retencao_st = SomaC190(fcod_fuf, QStringLiteral("vl_icms_st_e220c08"));
        st.vlr_out_deb_st = aj.OutrosDebitos + aj.EstornosCredito;
        st.vlr_aj_debitos_st = doc.Debitos;

        const Currency d = st.vlr_retencao_st + st.vlr_out_deb_st + st.vlr_aj_debitos_st;
        const Currency c = st.vlr_sld_cred_ant_st + st.vlr_devol_st + st.vlr_ressarc_st +
                           st.vlr_out_cred_st + st.vlr_aj_creditos_st;
        st.vlr_sld_dev_ant_st = Maior(d - c, Currency());
        st.vlr_deducoes_st = aj.Deducoes + doc.Deducoes;
        st.vlr_icms_recol_st = Maior(d - (c + st.vlr_deducoes_st), Currency());
        st.vlr_sld_cred_st_transportar = Maior((c + st.vlr_deducoes_st) - d, Currency());
        // The special debits with the ST of the late exits, which E210 takes apart from the
        // ledger's balance as E110 takes their ICMS.
        st.vlr_deb_esp_st = aj.DebitosEspeciais + doc.DebitosEspeciais +
                            SomaC190(fcod_fuf, QStringLiteral("vl_icms_st_e210c15"));
        st.flg_ind_mov_st = st.vlr_sld_cred_st_transportar == Currency() &&
                                    st.vlr_icms_recol_st == Currency() &&
                                    st.vlr_deb_esp_st == Currency()
                                ? QStringLiteral("0")
                                : QStringLiteral("1");
        st.Incluir();
    }
}

void TApuraEFDFiscal::ApurarICMSDIFAL() {
    TICMSDIFALApuracao& df = *cnICMSDIFALApuracao;
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(ApuraSPED::SQLApuraICMSDIFALCarga(Periodo()), ds);
    static const char* const kValoresDifal[] = {"vlr_sld_cred_ant_difal",
                                                "vlr_sld_dev_ant_difal",
                                                "vlr_tot_debitos_difal",
                                                "vlr_tot_creditos_difal",
                                                "vlr_tot_deb_fcp",
                                                "vlr_tot_cred_fcp",
                                                "vlr_out_deb_difal",
                                                "vlr_out_cred_difal",
                                                "vlr_deducoes_difal",
                                                "vlr_deb_esp_difal",
                                                "vlr_sld_cred_transportar",
                                                "vlr_recol",
                                                "vlr_sld_cred_ant_fcp",
                                                "vlr_out_deb_fcp",
                                                "vlr_out_cred_fcp",
                                                "vlr_sld_dev_ant_fcp",
                                                "vlr_deducoes_fcp",
                                                "vlr_recol_fcp",
                                                "vlr_sld_cred_transportar_fcp",
                                                "vlr_deb_esp_fcp"};
    for (ds.First(); !ds.Eof(); ds.Next()) {
        df.cod_fcontribuinte = ds.FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString();
        df.cod_festabelecimento =
            ds.FieldByName(QStringLiteral("cod_festabelecimento"))->AsString();
        df.dta_ini_escrita = fdtainiescrita;
        df.dta_fim_escrita = fdtafimescrita;
        df.cod_fuf = ds.FieldByName(QStringLiteral("cod_fuf"))->AsString();
        df.flg_ind_mov_difal = ds.FieldByName(QStringLiteral("flg_ind_mov_difal"))->AsString();
        for (const char* c : kValoresDifal) {
            const TField* f = ds.FieldByName(QString::fromLatin1(c));
            df.SetarValorAtributo(QString::fromLatin1(c),
                                  QVariant::fromValue(f->IsNull() ? Currency() : f->AsCurrency()));
        }
        df.Incluir();
    }
}

void TApuraEFDFiscal::ApurarIPI() {
    using namespace ApuraSPED;
    const TPeriodoApuracao p = Periodo();
    TIPIApuracao& ipi = *cnIPIApuracao;
    ipi.vlr_sd_ant_ipi =
        Valor(SQLApuraSaldoAnteriorIPI(p, tipaiMensal), QStringLiteral("VLR_SD_ANT_IPI"));
    // The IPI of the period's E510 rows and the adjustments of its E530 rows.
    {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(SQLApuraIPIArquivo(p, FVersao), ds);
        ipi.vlr_deb_ipi = Coluna(ds, "VL_DEB_IPI");
        ipi.vlr_cred_ipi = Coluna(ds, "VL_CRED_IPI");
        ipi.vlr_od_ipi = Coluna(ds, "VL_OD_IPI");
        ipi.vlr_oc_ipi = Coluna(ds, "VL_OC_IPI");
    }
    const Currency d = ipi.vlr_deb_ipi + ipi.vlr_od_ipi;
    const Currency c = ipi.vlr_cred_ipi + ipi.vlr_oc_ipi + ipi.vlr_sd_ant_ipi;
    ipi.vlr_sc_ipi = d >= c ? Currency() : c - d;
    ipi.vlr_sd_ipi = c >= d ? Currency() : d - c;
    ipi.Incluir();
}
