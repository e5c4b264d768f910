#include "U_ProcTipoCredito.h"

#include <QCoreApplication>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_MapaContribuicoes.h"
#include "U_VorstalException.h"

namespace {

QString TextoTC(const QString& v) {
    return TConexaoServidor::Texto(v);
}

QString PeriodoTC(TTipoBD Tipo, const QDate& Inicio, const QDate& Fim) {
    return QStringLiteral(" between ") + TDialetoSQL::DataToSQL(Tipo, Inicio) +
           QStringLiteral(" and ") + TDialetoSQL::DataToSQL(Tipo, Fim);
}

// An item and its document on the seven key parts; Doc is "fiscal" or "ex".
QString JuncaoDocumento(const QString& Item, const QString& Docto, const QString& Doc) {
    QString s;
    const char* const partes[] = {"cod_fcontribuinte", "cod_festabelecimento", "cod_fparticipante",
                                  "chv_escrita", "cod_fsistema"};
    for (const char* p : partes) {
        const QString c = QString::fromLatin1(p);
        s += (s.isEmpty() ? QString() : QStringLiteral(" and ")) + Docto + QLatin1Char('.') + c +
             QStringLiteral(" = ") + Item + QLatin1Char('.') + c;
    }
    for (const QString& c :
         {QStringLiteral("cod_fdocto_") + Doc, QStringLiteral("flg_docto_") + Doc})
        s += QStringLiteral(" and ") + Docto + QLatin1Char('.') + c + QStringLiteral(" = ") + Item +
             QLatin1Char('.') + c;
    return s;
}

// The history row of an item's taxpayer, PIS CST and CFOP.
QString JuncaoHistorico(const QString& Hist, const QString& Item) {
    return Hist + QStringLiteral(".cod_fcontribuinte = ") + Item +
           QStringLiteral(".cod_fcontribuinte and ") + Hist +
           QStringLiteral(".cod_fcst_contrib = ") + Item + QStringLiteral(".cod_fcst_pis and ") +
           Hist + QStringLiteral(".cod_fcfop = ") + Item + QStringLiteral(".cod_fcfop");
}

// Criterion 1: only rows without a history row or whose item has no credit type.
QString SemTipoCredito(qint64 FlgCM) {
    return FlgCM == 1 ? QStringLiteral(
                            " and (htc.cod_fcontribuinte is null or "
                            "tca.cod_ftipo_credito is null)")
                      : QString();
}

const QString kNaoFoiPossivelItens =
    QStringLiteral("Não foi possível gravar o Tipo de Crédito nos itens dos documentos.");
const QString kHistoricoGravado = QStringLiteral(
    "Os itens dos documentos não foram alterados; o histórico de Tipo de Crédito gravado antes "
    "da falha permanece gravado.");

}  // namespace

TProcTipoCredito::TProcTipoCredito(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent),
      FDataSetCab(new TClientDataSet(this)),
      FDataSetDet(new TClientDataSet(this)) {
    FCamposSetNULL = QStringLiteral("cod_ftipo_credito;DTA_ULT_APLICACAO;");
}

TProcTipoCredito::~TProcTipoCredito() = default;

QString TProcTipoCredito::SQLListaCadastro() {
    return QStringLiteral("select * from tab_fhist_tipo_credito where cnpj_licenca = ") +
           TextoTC(Fcnpj_licenca);
}

void TProcTipoCredito::FormatarDataSetCab() {
    if (TField* f = FDataSetCab->FindField(QStringLiteral("vlr_bc_contrib")))
        f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

void TProcTipoCredito::FormatarDataSetDet() {
    if (TField* f = FDataSetDet->FindField(QStringLiteral("vlr_bc_contrib")))
        f->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

void TProcTipoCredito::AbrirMapa(const QString& Sql, TClientDataSet* DataSet, const char* Metodo) {
    MapaContribuicoes::AbrirMapa(
        *this, *FConexaoServidor, [&] { return Sql; }, *DataSet,
        QStringLiteral("TProcTipoCredito.") + QString::fromLatin1(Metodo),
        QStringLiteral("Não foi possível montar o mapeamento de Tipo de Crédito."));
}

void TProcTipoCredito::MontarDataSetCab() {
    if (!FConexaoServidor->Conectado())
        return;
    AbrirMapa(
        SQLTipoCreditoMapCab(CodContribuinte, dtaini, dtafin, flgCM, FConexaoServidor->TipoBD()),
        FDataSetCab, "MontarDataSetCab");
    FormatarDataSetCab();
}

void TProcTipoCredito::MontarDataSetDet() {
    if (!FConexaoServidor->Conectado())
        return;
    AbrirMapa(SQLTipoCreditoMapDet(CodContribuinte, dtaini, dtafin, CFOPContrib, flgCM,
                                   FConexaoServidor->TipoBD()),
              FDataSetDet, "MontarDataSetDet");
    FormatarDataSetDet();
}

bool TProcTipoCredito::VerificaTipoCredValido(const QString& TipoCred, const QDate& Data) {
    bool numero = false;
    const qint64 codigo = TipoCred.trimmed().toLongLong(&numero);
    if (!numero)
        return true;
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select dta_fin from tab_ftipo_credito where cod_ftipo_credito = ") +
            QString::number(codigo),
        ds);
    return MapaContribuicoes::VigenteEm(ds, QStringLiteral("dta_fin"), Data);
}

void TProcTipoCredito::AtualizaBaseTipoCredito(TClientDataSet* DataSet) {
    if (DataSet == nullptr || !DataSet->Active())
        return;
    FFlgControlaTransacao = true;
    MapaContribuicoes::PercorrerLinhas(*DataSet, [&] {
        TField* entrada = DataSet->FieldByName(QStringLiteral("cod_ftipo_credito_input"));
        const QString saida =
            DataSet->FieldByName(QStringLiteral("cod_ftipo_credito_output"))->AsString();
        if (entrada->AsString().trimmed().isEmpty() && !saida.trimmed().isEmpty()) {
            DataSet->Edit();
            entrada->SetAsString(saida);
            DataSet->Post();
        }
        const QString tipo = entrada->AsString().trimmed();
        if (tipo.isEmpty())
            return;
        cod_fcontribuinte = DataSet->FieldByName(QStringLiteral("cod_fcontribuinte"))->AsString();
        cod_fcst_contrib =
            DataSet->FieldByName(QStringLiteral("cod_fcst_contrib"))->AsString().toLongLong();
        cod_fcfop = DataSet->FieldByName(QStringLiteral("cod_fcfop"))->AsString().toLongLong();
        cod_ftipo_credito = 0;
        dta_ult_aplicacao = QDateTime();
        Ler();
        const bool existe = !DataSetLido()->IsEmpty();
        const qint64 escolhido = tipo.toLongLong();
        if (existe && cod_ftipo_credito == escolhido)
            return;
        cod_ftipo_credito = escolhido;
        dta_ult_aplicacao = FConexaoServidor->PegarDataHoraServidorBD();
        if (existe)
            Alterar();
        else
            Incluir();
    });
}

void TProcTipoCredito::AtualizaItensDocumentosFiscaisNovo() {
    QCoreApplication::processEvents();
    const TTipoBD tipo = FConexaoServidor->TipoBD();
    try {
        FConexaoServidor->ExecutarSQL(
            SQLAtualizaItensDoctoFiscal(CodContribuinte, dtaini, dtafin, tipo));
        FConexaoServidor->ExecutarSQL(
            SQLAtualizaItensDoctoEx(CodContribuinte, dtaini, dtafin, tipo));
        FConexaoServidor->CommitTransaction();
    } catch (const std::exception& e) {
        const QString erro = MensagemExcecao(e);
        try {
            if (FConexaoServidor->InTransaction())
                FConexaoServidor->RollBackTransaction();
        } catch (const std::exception&) {
            // The session may be gone with the transaction; the first error is the one told.
        }
        GravarLog(tlErro,
                  QStringLiteral("TProcTipoCredito.AtualizaItensDocumentosFiscaisNovo: ") + erro,
                  true);
        throw EVorstalDBError(kNaoFoiPossivelItens,
                              erro + QStringLiteral("\n") + kHistoricoGravado);
    }
}

// ---------------------------------------------------------------------------------------------
// Statements

QString TProcTipoCredito::SQLTipoCreditoAnalitico(const QString& CodContribuinte,
                                                  const QDate& DataInicial, const QDate& DataFinal,
                                                  TTipoBD TipoBD) {
    const QString periodo = PeriodoTC(TipoBD, DataInicial, DataFinal);
    return QStringLiteral(
               "select 'DFE' as origem, dfi.cod_fcontribuinte, dfi.cod_festabelecimento, "
               "dfi.cod_fparticipante, dfi.cod_fdocto_fiscal, dfi.flg_docto_fiscal, "
               "dfi.chv_escrita, dfi.cod_fsistema, dfi.cod_fdocto_fiscal_item, dfi.cod_fcfop, "
               "dfi.cod_fcst_pis as cod_fcst_contrib, dfi.cod_ftipo_credito, dfi.cod_ftipi, "
               "dfi.cod_ftipo_ativ_item, dfi.cod_fproduto, dfi.vlr_item, dfi.vlr_base_calc_pis "
               "as vlr_base_calc_contrib from tab_fdocto_fiscal_item dfi inner join "
               "tab_fdocto_fiscal dfc on ") +
           JuncaoDocumento(QStringLiteral("dfi"), QStringLiteral("dfc"), QStringLiteral("fiscal")) +
           QStringLiteral(" where dfi.cod_fcontribuinte = ") + TextoTC(CodContribuinte) +
           QStringLiteral(" and dfi.flg_docto_fiscal in ('0', '2') and dfc.dta_docto_fiscal") +
           periodo +
           QStringLiteral(
               " and dfi.cod_fncm is not null union all select 'DXE' as origem, "
               "dxi.cod_fcontribuinte, dxi.cod_festabelecimento, dxi.cod_fparticipante, "
               "dxi.cod_fdocto_ex as cod_fdocto_fiscal, dxi.flg_docto_ex as flg_docto_fiscal, "
               "dxi.chv_escrita, dxi.cod_fsistema, dxi.cod_fdocto_ex_item as "
               "cod_fdocto_fiscal_item, dxi.cod_fcfop, dxi.cod_fcst_pis as cod_fcst_contrib, "
               "dxi.cod_ftipo_credito, dxi.cod_ftipi, dxi.cod_ftipo_ativ_item, dxi.cod_fproduto, "
               "dxi.vlr_item, dxi.vlr_base_calc_pis as vlr_base_calc_contrib from "
               "tab_fdocto_ex_item dxi inner join tab_fdocto_ex dxc on ") +
           JuncaoDocumento(QStringLiteral("dxi"), QStringLiteral("dxc"), QStringLiteral("ex")) +
           QStringLiteral(" where dxi.cod_fcontribuinte = ") + TextoTC(CodContribuinte) +
           QStringLiteral(" and dxc.dta_docto_ex") + periodo;
}

QString TProcTipoCredito::SQLTipoCreditoMapCab(const QString& CodContribuinte,
                                               const QDate& DataInicial, const QDate& DataFinal,
                                               qint64 FlgCM, TTipoBD TipoBD) {
    return QStringLiteral(
               "select tca.cod_fcontribuinte as cnpj_contribuinte, tca.cod_fcfop, cfop.des_cfop "
               "as des_cfop_contrib, sum(tca.vlr_base_calc_contrib) as vlr_bc_contrib from (") +
           SQLTipoCreditoAnalitico(CodContribuinte, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(
               ") tca left join tab_fcfop cfop on cfop.cod_fcfop = tca.cod_fcfop left join "
               "tab_fhist_tipo_credito htc on htc.cod_fcontribuinte = tca.cod_fcontribuinte and "
               "htc.cod_fcst_contrib = tca.cod_fcst_contrib and htc.cod_fcfop = tca.cod_fcfop "
               "where 1 = 1") +
           SemTipoCredito(FlgCM) +
           QStringLiteral(
               " group by tca.cod_fcontribuinte, tca.cod_fcfop, cfop.des_cfop order by "
               "tca.cod_fcontribuinte, tca.cod_fcfop");
}

QString TProcTipoCredito::SQLTipoCreditoMapDet(const QString& CodContribuinte,
                                               const QDate& DataInicial, const QDate& DataFinal,
                                               qint64 cfop_contrib, qint64 FlgCM, TTipoBD TipoBD) {
    return QStringLiteral(
               "select tca.cod_fcontribuinte, tca.cod_fcfop, lpad(tca.cod_fcst_contrib::text, 2, "
               "'0') as cod_fcst_contrib, htc.cod_ftipo_credito, sum(tca.vlr_base_calc_contrib) "
               "as vlr_bc_contrib, coalesce(htc.cod_ftipo_credito, tca.cod_ftipo_credito) as "
               "cod_ftipo_credito_output, case when htc.cod_fcontribuinte is null then null else "
               "tca.cod_ftipo_credito end as cod_ftipo_credito_input from (") +
           SQLTipoCreditoAnalitico(CodContribuinte, DataInicial, DataFinal, TipoBD) +
           QStringLiteral(
               ") tca left join tab_fhist_tipo_credito htc on htc.cod_fcontribuinte = "
               "tca.cod_fcontribuinte and htc.cod_fcst_contrib = tca.cod_fcst_contrib and "
               "htc.cod_fcfop = tca.cod_fcfop where tca.cod_fcfop = ") +
           QString::number(cfop_contrib) + SemTipoCredito(FlgCM) +
           QStringLiteral(
               " group by tca.cod_fcontribuinte, tca.cod_fcst_contrib, tca.cod_fcfop, "
               "htc.cod_ftipo_credito, tca.cod_ftipo_credito, htc.cod_fcontribuinte order by "
               "tca.cod_fcontribuinte, tca.cod_fcfop, tca.cod_fcst_contrib, "
               "htc.cod_ftipo_credito, tca.cod_ftipo_credito");
}

QString TProcTipoCredito::SQLAtualizaItensDoctoFiscal(const QString& CodContribuinte,
                                                      const QDate& DataInicial,
                                                      const QDate& DataFinal, TTipoBD TipoBD) {
    return QStringLiteral(
               "update tab_fdocto_fiscal_item dfi set cod_ftipo_credito = htc.cod_ftipo_credito "
               "from tab_fdocto_fiscal dfc, tab_fhist_tipo_credito htc where ") +
           JuncaoDocumento(QStringLiteral("dfi"), QStringLiteral("dfc"), QStringLiteral("fiscal")) +
           QStringLiteral(" and ") + JuncaoHistorico(QStringLiteral("htc"), QStringLiteral("dfi")) +
           QStringLiteral(" and dfi.cod_fcontribuinte = ") + TextoTC(CodContribuinte) +
           QStringLiteral(" and dfi.flg_docto_fiscal in ('0', '2') and dfc.dta_docto_fiscal") +
           PeriodoTC(TipoBD, DataInicial, DataFinal) +
           QStringLiteral(
               " and dfi.cod_fncm is not null and dfi.cod_ftipo_credito is distinct from "
               "htc.cod_ftipo_credito");
}

QString TProcTipoCredito::SQLAtualizaItensDoctoEx(const QString& CodContribuinte,
                                                  const QDate& DataInicial, const QDate& DataFinal,
                                                  TTipoBD TipoBD) {
    return QStringLiteral(
               "update tab_fdocto_ex_item dxi set cod_ftipo_credito = htc.cod_ftipo_credito "
               "from tab_fdocto_ex dxc, tab_fhist_tipo_credito htc where ") +
           JuncaoDocumento(QStringLiteral("dxi"), QStringLiteral("dxc"), QStringLiteral("ex")) +
           QStringLiteral(" and ") + JuncaoHistorico(QStringLiteral("htc"), QStringLiteral("dxi")) +
           QStringLiteral(" and dxi.cod_fcontribuinte = ") + TextoTC(CodContribuinte) +
           QStringLiteral(" and dxc.dta_docto_ex") + PeriodoTC(TipoBD, DataInicial, DataFinal) +
           QStringLiteral(" and dxi.cod_ftipo_credito is distinct from htc.cod_ftipo_credito");
}
