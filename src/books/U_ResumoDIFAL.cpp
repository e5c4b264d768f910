#include "U_ResumoDIFAL.h"

#include <QHash>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DataLivroSQL.h"
#include "U_Field.h"
#include "U_ResumoImpostos.h"
#include "U_SituacaoDocumentoSQL.h"
#include "U_ValorContabilItem.h"

namespace {

// The value of a numeric column of the current row as currency; null as 0.
Currency Valor(TClientDataSet* DataSet, const char* Campo) {
    TField* f = DataSet->FindField(QLatin1String(Campo));
    if (f == nullptr || f->IsNull())
        return Currency();
    return f->AsCurrency();
}

// Walks the rows in view with the controls off and returns to the first row.
template <class F>
void Percorrer(TClientDataSet* DataSet, F&& Acao) {
    if (DataSet == nullptr || !DataSet->Active())
        return;
    DataSet->DisableControls();
    struct TReativar {
        TClientDataSet* d;
        ~TReativar() {
            d->First();
            d->EnableControls();
        }
    } reativar{DataSet};
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next())
        Acao();
}

bool MesmaUF(TClientDataSet& DataSet, const QString& UF) {
    const TField* f = DataSet.FindField(QStringLiteral("uf_destino"));
    return f != nullptr && f->AsString() == UF;
}

// The invoice number as the grid holds it compared with the text given: as numbers when both
// are, else as texts.
bool MesmoDocumento(TClientDataSet& DataSet, const QString& Documento) {
    const TField* f = DataSet.FindField(QStringLiteral("documento_item"));
    if (f == nullptr || f->IsNull())
        return false;
    bool ok = false;
    const qint64 numero = Documento.trimmed().toLongLong(&ok);
    if (ok && f->IsNumeric())
        return qint64(f->AsFloat() + (f->AsFloat() >= 0 ? 0.5 : -0.5)) == numero;
    return f->AsString().trimmed() == Documento.trimmed();
}

void Filtrar(TClientDataSet* DataSet, TClientDataSet::TFilterRecordEvent Predicado) {
    if (DataSet == nullptr || !DataSet->Active())
        return;
    DataSet->SetFiltered(false);
    DataSet->SetOnFilterRecord(std::move(Predicado));
    DataSet->SetFiltered(true);
}

}  // namespace

TResumoDIFAL::TResumoDIFAL(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TResumoDIFAL::~TResumoDIFAL() = default;

QString TResumoDIFAL::SQLDadosContribuinte(const QString& CodContribuinte,
                                           const QString& CodEstabelecimento) {
    // The same header as the tax summaries'.
    return TResumoImpostos(nullptr).SQLDadosContribuinte(CodContribuinte, CodEstabelecimento);
}

void TResumoDIFAL::CarregarDadosContribuinte(TClientDataSet* DataSet,
                                             const QString& CodContribuinte,
                                             const QString& CodEstabelecimento) {
    Abrir(SQLDadosContribuinte(CodContribuinte, CodEstabelecimento), DataSet);
}

void TResumoDIFAL::Abrir(const QString& Sql, TClientDataSet* DataSet) {
    DataSet->Close();
    FConexaoServidor->AbrirSQL(Sql, *DataSet);
}

QString TResumoDIFAL::SqlDIFALSintetico(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento, const QString&,
                                        const QDate& DtaInicial, const QDate& DtaFinal) const {
    QString sql =
        QStringLiteral(
            "select a.cod_fuf, coalesce(a.vlr_sld_cred_transportar, 0) "
            "as vlr_sld_cred_transportar, coalesce(a.vlr_tot_debitos_difal, 0) as "
            "vlr_tot_debitos_difal, coalesce(a.vlr_out_deb_difal, 0) as vlr_out_deb_difal, "
            "coalesce(a.vlr_tot_deb_fcp, 0) as vlr_tot_deb_fcp, "
            "coalesce(a.vlr_tot_creditos_difal, 0) as vlr_tot_creditos_difal, "
            "coalesce(a.vlr_out_cred_difal, 0) as vlr_out_cred_difal, "
            "coalesce(a.vlr_tot_cred_fcp, 0) as vlr_tot_cred_fcp, "
            "greatest(s.d - s.c, 0) as Saldo_Devedor, greatest(s.c - s.d, 0) as Saldo_Credor, "
            "coalesce(a.vlr_sld_cred_transportar, 0) + coalesce(a.vlr_sld_dev_ant_difal, 0) - "
            "coalesce(a.vlr_sld_cred_ant_difal, 0) as Saldo_Atual "
            "from tab_ficms_difal_apur a cross join lateral (select "
            "coalesce(a.vlr_tot_debitos_difal, 0) + coalesce(a.vlr_out_deb_difal, 0) + "
            "coalesce(a.vlr_tot_deb_fcp, 0) as d, coalesce(a.vlr_tot_creditos_difal, 0) + "
            "coalesce(a.vlr_out_cred_difal, 0) + coalesce(a.vlr_tot_cred_fcp, 0) as c) s "
            "where a.cod_fcontribuinte = ") +
        TConexaoServidor::Texto(CodContribuinte) + QStringLiteral(" and a.dta_ini_escrita = ") +
        FConexaoServidor->DataToSQL(DtaInicial) + QStringLiteral(" and a.dta_fim_escrita = ") +
        FConexaoServidor->DataToSQL(DtaFinal);
    if (!CodEstabelecimento.trimmed().isEmpty())
        sql += QStringLiteral(" and a.cod_festabelecimento = ") +
               TConexaoServidor::Texto(CodEstabelecimento.trimmed());
    return sql + QStringLiteral(" order by a.cod_fuf, a.cod_festabelecimento");
}

QString TResumoDIFAL::SqlComum(const QString& CodContribuinte, const QString& CodEstabelecimento,
                               const QString& Entrada_Saida, const QDate& DtaInicial,
                               const QDate& DtaFinal, bool Participante, bool Produto) const {
    QString sql = QStringLiteral(
        " from tab_fdocto_fiscal c "
        // The items are reached invoice by invoice through their key (offset 0 keeps the
        // planner from turning this into a join over the whole item table), so that a month
        // costs the same however many months the item table holds.
        "cross join lateral (select * from tab_fdocto_fiscal_item i where i.cod_fcontribuinte = "
        "c.cod_fcontribuinte and i.cod_festabelecimento = c.cod_festabelecimento and "
        "i.cod_fsistema = c.cod_fsistema and i.cod_fparticipante = c.cod_fparticipante and "
        "i.flg_docto_fiscal = c.flg_docto_fiscal and i.chv_escrita = c.chv_escrita and "
        "i.cod_fdocto_fiscal = c.cod_fdocto_fiscal and coalesce(i.alq_recolhimento_difal, 0) > "
        "0 offset 0) t "
        "join tab_festabelecimento e on (e.cod_fcontribuinte = c.cod_fcontribuinte and "
        "e.cod_festabelecimento = c.cod_festabelecimento) "
        "join tab_fuf u on (cast(u.cod_uf_ibge as varchar) = "
        "substr(cast(c.cod_fmunicipio_part as varchar), 1, 2)) ");
    if (Participante)
        sql += QStringLiteral(
            "join tab_fparticipante p on (p.cod_fcontribuinte = c.cod_fcontribuinte and "
            "p.cod_fparticipante = c.cod_fparticipante) ");
    if (Produto)
        sql += QStringLiteral(
            "join tab_fproduto r on (r.cod_fcontribuinte = t.cod_fcontribuinte and "
            "r.cod_fproduto = t.cod_fproduto) ");
    // The lines by product show the item's value net of its discount: its shares of the
    // document's are read from one join (vp).
    if (Produto)
        sql += ValorContabilItem::JuncaoPartes(QStringLiteral("t"), QStringLiteral("vp")) +
               QLatin1Char(' ');
    sql += QStringLiteral("where c.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(CodContribuinte) + QStringLiteral(" and ") +
           DataLivroSQL::Documento(QStringLiteral("c")) + QStringLiteral(" between ") +
           FConexaoServidor->DataToSQL(DtaInicial) + QStringLiteral(" and ") +
           FConexaoServidor->DataToSQL(DtaFinal) + SituacaoDocumentoSQL::Conta(QStringLiteral("c"));
    if (!CodEstabelecimento.trimmed().isEmpty())
        sql += QStringLiteral(" and c.cod_festabelecimento = ") +
               TConexaoServidor::Texto(CodEstabelecimento.trimmed());
    const QString es = Entrada_Saida.trimmed().toUpper();
    if (es == QLatin1String("E"))
        sql += QStringLiteral(" and c.flg_docto_fiscal = '2'");
    else if (es == QLatin1String("S"))
        sql += QStringLiteral(" and c.flg_docto_fiscal <> '2'");
    return sql;
}

QString TResumoDIFAL::SqlDIFALAnalitico(const QString& CodContribuinte,
                                        const QString& CodEstabelecimento,
                                        const QString& Entrada_Saida, const QDate& DtaInicial,
                                        const QDate& DtaFinal) const {
    return QStringLiteral(
               "select c.num_docto_fiscal, c.dta_docto_fiscal, c.dta_ent_sai_exec_serv, "
               "c.cod_fmodelo, c.num_serie, c.cod_fparticipante, c.flg_docto_fiscal, "
               "p.nom_participante, u.cod_fuf as uf_destino, "
               "coalesce(sum(t.vlr_difal_dest), 0) as vlr_difal_dest, "
               "coalesce(sum(t.vlr_fundo_pobreza), 0) as vlr_fcp, "
               "coalesce(sum(t.vlr_difal), 0) as vlr_difal") +
           SqlComum(CodContribuinte, CodEstabelecimento, Entrada_Saida, DtaInicial, DtaFinal, true,
                    false) +
           QStringLiteral(
               " group by c.num_docto_fiscal, c.dta_docto_fiscal, c.dta_ent_sai_exec_serv, "
               "c.cod_fmodelo, c.num_serie, c.cod_fparticipante, c.flg_docto_fiscal, "
               "p.nom_participante, u.cod_fuf order by c.flg_docto_fiscal, c.num_docto_fiscal");
}

namespace {

// The rate difference of an item: destination rate minus origin rate when the destination
// rate is above 0.
const char* const kAlqDiferencial =
    "case when coalesce(t.alq_icms_dif, 0) > 0 then t.alq_icms_dif - coalesce(t.alq_icms, 0) "
    "else 0 end";

}  // namespace

QString TResumoDIFAL::SqlDIFALItem(const QString& CodContribuinte,
                                   const QString& CodEstabelecimento, const QString& Entrada_Saida,
                                   const QDate& DtaInicial, const QDate& DtaFinal) const {
    return QStringLiteral(
               "select c.num_docto_fiscal as documento_item, c.flg_docto_fiscal, "
               "t.cod_fdocto_fiscal_item, t.cod_fproduto, r.des_produto, coalesce(") +
           ValorContabilItem::MercadoriaLiquida(QStringLiteral("t"), QStringLiteral("c"),
                                                QStringLiteral("vp")) +
           QStringLiteral(
               ", 0) as vlr_item, coalesce(t.alq_icms, 0) as alq_icms, "
               "coalesce(t.alq_icms_dif, 0) as alq_icms_dif, ") +
           QLatin1String(kAlqDiferencial) +
           QStringLiteral(
               " as alq_diferencial, coalesce(t.vlr_difal_dest, 0) as vlr_difal_dest, "
               "coalesce(t.alq_fundo_pobreza, 0) as alq_fundo_pobreza, "
               "coalesce(t.vlr_fundo_pobreza, 0) as vlr_fcp, coalesce(t.vlr_difal, 0) as "
               "vlr_difal, u.cod_fuf as uf_destino") +
           SqlComum(CodContribuinte, CodEstabelecimento, Entrada_Saida, DtaInicial, DtaFinal, false,
                    true) +
           QStringLiteral(
               " order by c.flg_docto_fiscal, c.num_docto_fiscal, t.cod_fdocto_fiscal_item");
}

QString TResumoDIFAL::SqlDIFALProduto(const QString& CodContribuinte,
                                      const QString& CodEstabelecimento,
                                      const QString& Entrada_Saida, const QDate& DtaInicial,
                                      const QDate& DtaFinal) const {
    const QString diferencial = QLatin1String(kAlqDiferencial);
    return QStringLiteral(
               "select t.cod_fproduto, r.des_produto, c.flg_docto_fiscal, t.cod_fcst_icms, "
               "coalesce(sum(") +
           ValorContabilItem::MercadoriaLiquida(QStringLiteral("t"), QStringLiteral("c"),
                                                QStringLiteral("vp")) +
           QStringLiteral(
               "), 0) as vlr_item, coalesce(t.alq_icms, 0) as alq_icms, "
               "coalesce(t.alq_icms_dif, 0) as alq_icms_dif, ") +
           diferencial +
           QStringLiteral(
               " as alq_diferencial, coalesce(sum(t.vlr_difal_dest), 0) as vlr_difal_dest, "
               "coalesce(t.alq_fundo_pobreza, 0) as alq_fundo_pobreza, "
               "coalesce(sum(t.vlr_fundo_pobreza), 0) as vlr_fcp, coalesce(sum(t.vlr_difal), 0) "
               "as vlr_difal, u.cod_fuf as uf_destino") +
           SqlComum(CodContribuinte, CodEstabelecimento, Entrada_Saida, DtaInicial, DtaFinal, false,
                    true) +
           QStringLiteral(
               " group by c.flg_docto_fiscal, t.cod_fproduto, r.des_produto, t.cod_fcst_icms, "
               "t.alq_icms, t.alq_icms_dif, ") +
           diferencial +
           QStringLiteral(
               ", t.alq_fundo_pobreza, u.cod_fuf order by c.flg_docto_fiscal, t.cod_fproduto, "
               "r.des_produto, t.cod_fcst_icms");
}

#define LEDRAVON_CARREGAR_DIFAL(Nome)                                                              \
    void TResumoDIFAL::Carregar##Nome(TClientDataSet* DataSet, const QString& CodContribuinte,     \
                                      const QString& CodEstabelecimento,                           \
                                      const QString& Entrada_Saida, const QDate& DtaInicial,       \
                                      const QDate& DtaFinal) {                                     \
        Abrir(Sql##Nome(CodContribuinte, CodEstabelecimento, Entrada_Saida, DtaInicial, DtaFinal), \
              DataSet);                                                                            \
    }
LEDRAVON_CARREGAR_DIFAL(DIFALSintetico)
LEDRAVON_CARREGAR_DIFAL(DIFALAnalitico)
LEDRAVON_CARREGAR_DIFAL(DIFALItem)
LEDRAVON_CARREGAR_DIFAL(DIFALProduto)
#undef LEDRAVON_CARREGAR_DIFAL

void TResumoDIFAL::FiltrarUFAnalitico(TClientDataSet* DataSet, const QString& UF) {
    Filtrar(DataSet, [UF](TClientDataSet& d) { return MesmaUF(d, UF); });
}

void TResumoDIFAL::FiltrarItemUF(TClientDataSet* DataSet, const QString& UF) {
    FiltrarUFAnalitico(DataSet, UF);
}

void TResumoDIFAL::FiltrarProdutoUF(TClientDataSet* DataSet, const QString& UF) {
    FiltrarUFAnalitico(DataSet, UF);
}

void TResumoDIFAL::FiltrarItem(TClientDataSet* DataSet, const QString& UF,
                               const QString& Documento) {
    Filtrar(DataSet, [UF, Documento](TClientDataSet& d) {
        return MesmaUF(d, UF) && MesmoDocumento(d, Documento);
    });
}

QString TResumoDIFAL::RetornarDescCampo(const QString& NomeCampo) {
    static const QHash<QString, QString> kCaptions = [] {
        const struct {
            const char* Campo;
            const char* Descricao;
        } campos[] = {
            {"COD_FUF", "UF"},
            {"VLR_SLD_CRED_TRANSPORTAR", "Saldo Anterior"},
            {"VLR_TOT_DEBITOS_DIFAL", "Débito"},
            {"VLR_OUT_DEB_DIFAL", "Ajuste Débito"},
            {"VLR_TOT_CREDITOS_DIFAL", "Crédito"},
            {"VLR_OUT_CRED_DIFAL", "Ajuste Crédito"},
            {"SALDO_DEVEDOR", "Saldo Devedor"},
            {"SALDO_CREDOR", "Saldo Credor"},
            {"VLR_TOT_DEB_FCP", "FCP Débito"},
            {"VLR_TOT_CRED_FCP", "FCP Crédito"},
            {"SALDO_ATUAL", "Saldo Atual"},
            {"NUM_DOCTO_FISCAL", "No Documento"},
            {"DTA_DOCTO_FISCAL", "Data Emissão"},
            {"DTA_ENT_SAI_EXEC_SERV", "Data Saída"},
            {"COD_FMODELO", "Modelo"},
            {"COD_FPARTICIPANTE", "Participante"},
            {"NOM_PARTICIPANTE", "Nome"},
            {"VLR_ITEM", "Vlr Item"},
            {"ALQ_ICMS", "Alq ICMS Origem"},
            {"ALQ_ICMS_DIF", "Alq ICMS Destino"},
            {"ALQ_DIFERENCIAL", "Alq DIFAL"},
            {"VLR_DIFAL_DEST", "ICMS UF Destino"},
            {"ALQ_FUNDO_POBREZA", "Alq FCP"},
            {"VLR_FCP", "FCP UF Destino"},
            {"VLR_DIFAL", "ICMS UF Remetente"},
            {"UF_DESTINO", "UF Destino"},
            {"COD_FDOCTO_FISCAL_ITEM", "Item"},
            {"FLG_DOCTO_FISCAL", "Status"},
            {"COD_FPRODUTO", "Produto"},
            {"DES_PRODUTO", "Descrição"},
            {"NUM_SERIE", "Série"},
        };
        QHash<QString, QString> h;
        for (const auto& c : campos)
            h.insert(QLatin1String(c.Campo), QString::fromUtf8(c.Descricao));
        return h;
    }();
    return kCaptions.value(NomeCampo.trimmed().toUpper());
}

bool TResumoDIFAL::EsconderCampo(const QString& NomeCampo) {
    const QString n = NomeCampo.trimmed().toUpper();
    return n != QLatin1String("DOCUMENTO_ITEM") && n != QLatin1String("DIFERENCA") &&
           n != QLatin1String("UF_DESTINO");
}

TResumoDIFAL::TotalSintetico TResumoDIFAL::CalcularTotaisSintetico(TClientDataSet* Dataset) {
    TotalSintetico t;
    Percorrer(Dataset, [&] {
        t.TotDebito += Valor(Dataset, "vlr_tot_debitos_difal");
        t.TotAjusteDebito += Valor(Dataset, "vlr_out_deb_difal");
        t.TotCredito += Valor(Dataset, "vlr_tot_creditos_difal");
        t.TotAjusteCredito += Valor(Dataset, "vlr_out_cred_difal");
        t.TotFCPDebito += Valor(Dataset, "vlr_tot_deb_fcp");
        t.TotFCPCredito += Valor(Dataset, "vlr_tot_cred_fcp");
        t.TotSdoDev += Valor(Dataset, "Saldo_Devedor");
        t.TotSdoCred += Valor(Dataset, "Saldo_Credor");
        t.TotSdoAtual += Valor(Dataset, "Saldo_Atual");
    });
    return t;
}

TResumoDIFAL::TotalAnalitico TResumoDIFAL::CalcularTotaisAnalitico(TClientDataSet* Dataset) {
    TotalAnalitico t;
    Percorrer(Dataset, [&] {
        t.ICMSDestino += Valor(Dataset, "vlr_difal_dest");
        t.FCPDestino += Valor(Dataset, "vlr_fcp");
        t.ICMSRemetente += Valor(Dataset, "vlr_difal");
        ++t.Registros;
    });
    return t;
}

QString TResumoDIFAL::UFToDescricao(const QString& UF, bool Maiuscula) {
    static const QHash<QString, QString> kNomes = [] {
        const char* const pares[][2] = {
            {"RO", "Rondônia"},
            {"AC", "Acre"},
            {"AM", "Amazonas"},
            {"RR", "Roraima"},
            {"PA", "Pará"},
            {"AP", "Amapá"},
            {"TO", "Tocantins"},
            {"MA", "Maranhão"},
            {"PI", "Piauí"},
            {"CE", "Ceará"},
            {"RN", "Rio Grande do Norte"},
            {"PB", "Paraíba"},
            {"PE", "Pernambuco"},
            {"AL", "Alagoas"},
            {"SE", "Sergipe"},
            {"BA", "Bahia"},
            {"MG", "Minas Gerais"},
            {"ES", "Espírito Santo"},
            {"RJ", "Rio de Janeiro"},
            {"SP", "São Paulo"},
            {"PR", "Paraná"},
            {"SC", "Santa Catarina"},
            {"RS", "Rio Grande do Sul"},
            {"MS", "Mato Grosso do Sul"},
            {"MT", "Mato Grosso"},
            {"GO", "Goiás"},
            {"DF", "Distrito Federal"},
        };
        QHash<QString, QString> h;
        for (const auto& p : pares)
            h.insert(QLatin1String(p[0]), QString::fromUtf8(p[1]));
        return h;
    }();
    const QString nome = kNomes.value(UF.trimmed());
    return Maiuscula ? nome.toUpper() : nome;
}
