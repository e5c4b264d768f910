#include "U_Produto.h"

#include <QRegularExpression>

#include "U_CampoRecusado.h"
#include "U_ConexaoServidor.h"
#include "U_DocumentosFiscais.h"
#include "U_Field.h"
#include "U_GTIN.h"
#include "U_ListaFilhos.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

const QString kSemNCM = QStringLiteral("77000000");
constexpr qint64 kGeneroSemNCM = 77;

bool InteiroValido(const QString& Valor) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]{1,18}$"));
    return numero.match(Valor).hasMatch();
}

// A whole number of an import row as it stands; any other text quoted, which the server refuses
// for a numeric column, rejecting the row.
QString InteiroDoArquivo(const QString& Valor) {
    const QString v = Valor.trimmed();
    if (v.isEmpty())
        return QStringLiteral("null");
    return InteiroValido(v) ? v : TConexaoServidor::Texto(v);
}

// The lookups' columns over the product p, its item type t and its GTIN rows g.
const QString kTabelasCombo = QStringLiteral(
    "tab_fproduto p join tab_ftipo_ativ_item t on t.cod_ftipo_ativ_item = p.cod_ftipo_ativ_item "
    "left join tab_fgtin g on g.cod_fcontribuinte = p.cod_fcontribuinte and g.cod_fproduto = "
    "p.cod_fproduto and g.cod_ftipo_ativ_item = p.cod_ftipo_ativ_item");

QString DescricaoCombo() {
    return Concatenar({QStringLiteral("p.cod_fproduto"), Separador(),
                       QStringLiteral("t.des_tipo_ativ_item"), Separador(),
                       QStringLiteral("p.des_produto")});
}

TConsultaCodigo ConsultaTexto() {
    TConsultaCodigo c;
    c.Tabela = kTabelasCombo;
    c.Chave = QStringLiteral("p.cod_fproduto");
    c.Descricao = DescricaoCombo();
    c.Colunas =
        QStringList{QStringLiteral("p.des_produto"), QStringLiteral("p.cod_ftipo_ativ_item"),
                    QStringLiteral("p.cod_fgenero"), QStringLiteral("p.cod_fncm"),
                    QStringLiteral("p.cod_ftipi"),   QStringLiteral("p.und_produto"),
                    QStringLiteral("p.alq_icms"),    QStringLiteral("p.cod_ftp_servico")};
    c.Ordem = QStringLiteral("p.des_produto");
    return c;
}

// The numeric-code lookups: product and item type only, `desc_combo` code " - " description.
TConsultaCodigo ConsultaNumero(const QStringList& Colunas) {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fproduto p");
    c.Chave = QStringLiteral("p.cod_fproduto");
    c.Descricao = Concatenar(
        {QStringLiteral("p.cod_fproduto"), Separador(), QStringLiteral("p.des_produto")});
    for (const QString& coluna : Colunas)
        c.Colunas << QStringLiteral("p.") + coluna;
    c.Ordem = QStringLiteral("p.des_produto");
    return c;
}

QString DoContribuinte(const QString& Contribuinte) {
    return CodigoIgualTexto(QStringLiteral("p.cod_fcontribuinte"), Contribuinte);
}

// An item type given as text: its number, or no product at all for anything but digits.
QString DoTipo(const QString& Tipo) {
    const QString t = Tipo.trimmed();
    if (!InteiroValido(t))
        return QStringLiteral("1 = 0");
    return CodigoIgualInteiro(QStringLiteral("p.cod_ftipo_ativ_item"), t.toLongLong());
}

}  // namespace

TProduto::TProduto(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    FCamposSetNULL = QStringLiteral("cod_ftp_servico;cod_fncm;");
}

TProduto::~TProduto() = default;

void TProduto::CriarObjetosFilhos() {
    FListaEAN = new TListaFilhos(FConexaoServidor, nullptr, &TGTIN::staticMetaObject, this, this);
}

void TProduto::DestruirObjetosFilhos() {
    delete FListaEAN;
    FListaEAN = nullptr;
}

void TProduto::ProcessarFilhos() {
    if (FListaEAN != nullptr && (FTipoOperacao == toInclusao || FTipoOperacao == toAlteracao))
        FListaEAN->GravarFilhos();
}

void TProduto::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    const auto campo = [DataSet](const char* nome) {
        return DataSet->FindField(QString::fromLatin1(nome));
    };
    const auto texto = [&campo](const char* nome) {
        const TField* f = campo(nome);
        return f != nullptr ? f->AsString() : QString();
    };
    const auto inteiro = [&campo](const char* nome) {
        const TField* f = campo(nome);
        return f != nullptr ? f->AsInteger() : qint64(0);
    };
    const auto numero = [&campo](const char* nome) {
        const TField* f = campo(nome);
        return f != nullptr ? f->AsFloat() : 0.0;
    };
    cod_fcontribuinte = texto("COD_FCONTRIBUINTE");
    cod_fproduto = texto("COD_FPRODUTO");
    des_produto = texto("DES_PRODUTO");
    cod_barras = texto("COD_BARRAS");
    cod_anterior = texto("COD_ANTERIOR");
    und_produto = texto("UND_PRODUTO");
    cod_ftipo_ativ_item = inteiro("COD_FTIPO_ATIV_ITEM");
    cod_fncm = texto("COD_FNCM");
    cod_ftipi = inteiro("COD_FTIPI");
    cod_fgenero = inteiro("COD_FGENERO");
    cod_ftp_servico = inteiro("COD_FTP_SERVICO");
    alq_icms = numero("ALQ_ICMS");
    Fflg_status_reg = inteiro("FLG_STATUS_REG");
    cod_fsistema = texto("COD_FSISTEMA");
    emb_produto = numero("EMB_PRODUTO");
    alq_ipi = numero("ALQ_IPI");
    alq_rb_icms = numero("ALQ_RB_ICMS");
    vlr_bc_icms_st = numero("VLR_BC_ICMS_ST");
    cod_tipo_anexo_sn = texto("COD_TIPO_ANEXO_SN");
}

void TProduto::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (cod_ftipo_ativ_item < 0)
        throw ECampoRecusado(QStringLiteral("O tipo de atividade do produto deve ser preenchido!"),
                             QStringLiteral("COD_FTIPO_ATIV_ITEM"));
    const QString ncm = cod_fncm.trimmed();
    if (ncm.isEmpty() || ncm == QLatin1String("-1") || ncm == kSemNCM) {
        cod_fncm = kSemNCM;
        cod_fgenero = kGeneroSemNCM;
        cod_ftipi = 0;
    }
    if (cod_fproduto.trimmed().isEmpty())
        throw EAlertaCampo(QStringLiteral("O código do produto é obrigatório!"),
                           QStringLiteral("COD_FPRODUTO"));
    if (des_produto.trimmed().isEmpty())
        throw EAlertaCampo(QStringLiteral("A descrição do produto é obrigatória!"),
                           QStringLiteral("DES_PRODUTO"));
    if (cod_fcontribuinte.trimmed().isEmpty())
        throw EVorstalError(
            QStringLiteral("O Código do Contribuinte é chave e deve ser preenchido!"));
    const QString unidade = und_produto.trimmed();
    if (unidade.isEmpty() || unidade == QLatin1String("-1"))
        throw ECampoRecusado(QStringLiteral("A unidade do produto deve ser preenchida!"),
                             QStringLiteral("UND_PRODUTO"));
    if (emb_produto < 1)
        throw ECampoRecusado(
            QStringLiteral("A embalagem do produto deve ser preenchida (Quantidade Mínima é 1)!"),
            QStringLiteral("EMB_PRODUTO"));
    if (cod_fgenero == 0 && cod_ftp_servico == -1)
        throw ECampoRecusado(QStringLiteral("O Tipo do Serviço deve ser preenchido!"),
                             QStringLiteral("COD_FTP_SERVICO"));
    // Zeros only is the register's own "no barcode" (the ERP file writes it so); "SEM GTIN" of
    // the NF-e and EFD files says the same.
    if (TDocumentosFiscais::SemCodigoBarras(cod_barras))
        cod_barras = QStringLiteral("00000000000000");
    else if (flg_validar_gtin && !TDocumentosFiscais::ValidaEAN(cod_barras.trimmed()))
        throw ECampoRecusado(QStringLiteral("O GTIN informado é inválido!"),
                             QStringLiteral("COD_BARRAS"));
}

void TProduto::ManipularDadoAntesOperacao(TRecAtributo& RecAtt) {
    TClasseNegocio::ManipularDadoAntesOperacao(RecAtt);
    if (RecAtt.Tipoperacao != toInclusao && RecAtt.Tipoperacao != toAlteracao)
        return;
    if (RecAtt.NomeCampo.compare(QLatin1String("COD_FGENERO"), Qt::CaseInsensitive) == 0)
        RecAtt.ValorAtual = QString::number(cod_fgenero).rightJustified(2, QLatin1Char('0'));
}

bool TProduto::ResolverNCM(const QString& NCM, const QString& EX, QString& NCMResolvido,
                           qint64& EXResolvido) {
    const QString ncm = NCM.trimmed();
    const QString ex = EX.trimmed().isEmpty() ? QStringLiteral("0") : EX.trimmed();
    if (ncm.isEmpty() || !InteiroValido(ex))
        return false;
    auto i = FExcecoesNCM.constFind(ncm);
    if (i == FExcecoesNCM.constEnd()) {
        // A look-up that fails leaves the NCM unresolved; the statement undid only itself.
        try {
            TClientDataSet ds;
            FConexaoServidor->AbrirSQL(
                QStringLiteral("select t.cod_fncm, t.cod_ftipi from tab_ftipi t where "
                               "t.cod_fncm = ") +
                    TConexaoServidor::Texto(ncm),
                ds);
            QList<qint64> excecoes;
            for (ds.First(); !ds.Eof(); ds.Next())
                excecoes << ds.Fields(1)->AsInteger();
            i = FExcecoesNCM.insert(ncm, excecoes);
        } catch (const std::exception&) {
            return false;
        }
    }
    if (!i->contains(ex.toLongLong()))
        return false;
    NCMResolvido = ncm;
    EXResolvido = ex.toLongLong();
    return true;
}

QString TProduto::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return QString();
    const auto valor = [DataSet](const char* nome) {
        return DataSet->FieldByName(QString::fromLatin1(nome))->AsString();
    };
    const auto texto = [&valor](const char* nome) { return TConexaoServidor::Texto(valor(nome)); };
    const auto numero = [DataSet](const char* nome) {
        return TConexaoServidor::FloatToSQL(
            DataSet->FieldByName(QString::fromLatin1(nome))->AsFloat(), 2);
    };
    if (!ResolverNCM(valor("COD_FNCM"), valor("COD_FTIPI"), cod_fncm, cod_ftipi)) {
        cod_fncm = kSemNCM;
        cod_ftipi = 0;
    }
    const QString tipo = valor("COD_FTIPO_ATIV_ITEM").trimmed();
    const QString servico = valor("COD_FTP_SERVICO").trimmed();
    const QString tipoServico = tipo == QLatin1String("0") || servico.length() < 3
                                    ? QStringLiteral("null")
                                    : InteiroDoArquivo(servico);
    return QStringLiteral(
               "insert into tab_fproduto (alq_ipi, alq_rb_icms, vlr_bc_icms_st, "
               "cod_fcontribuinte, cod_fproduto, des_produto, cod_barras, cod_anterior, "
               "cod_ftipo_ativ_item, cod_fncm, cod_ftipi, cod_fgenero, cod_ftp_servico, alq_icms, "
               "flg_status_reg, cod_fsistema, und_produto, emb_produto, cod_tipo_anexo_sn, "
               "cnpj_licenca) values (") +
           QStringList{numero("ALQ_IPI"),
                       numero("ALQ_RB_ICMS"),
                       numero("VLR_BC_ICMS_ST"),
                       texto("COD_FCONTRIBUINTE"),
                       texto("COD_FPRODUTO"),
                       texto("DES_PRODUTO"),
                       texto("COD_BARRAS"),
                       texto("COD_ANTERIOR"),
                       InteiroDoArquivo(tipo),
                       TConexaoServidor::Texto(cod_fncm),
                       TConexaoServidor::Texto(QString::number(cod_ftipi)),
                       TConexaoServidor::Texto(cod_fncm.left(2)),
                       tipoServico,
                       numero("ALQ_ICMS"),
                       QStringLiteral("0"),
                       texto("COD_FSISTEMA"),
                       texto("UND_PRODUTO"),
                       numero("EMB_PRODUTO"),
                       texto("COD_TIPO_ANEXO_SN"),
                       TConexaoServidor::Texto(cnpj_licenca())}
               .join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString TProduto::SQLListaCadastro() {
    return QStringLiteral(
               "select p.cod_fcontribuinte, p.cod_fproduto, p.des_produto, "
               "p.cod_ftipo_ativ_item, case p.cod_ftipo_ativ_item "
               "when 0 then '0 - Mercadoria para Revenda' when 1 then '1 - Matéria-Prima' "
               "when 2 then '2 - Embalagem' when 3 then '3 - Produto em Processo' "
               "when 4 then '4 - Produto Acabado' when 5 then '5 - SubProduto' "
               "when 6 then '6 - Produto Intermediário' "
               "when 7 then '7 - Material de Uso e Consumo' when 8 then '8 - Ativo Imobilizado' "
               "when 9 then '9 - Serviços' when 10 then '10 - Outros Insumos' "
               "when 99 then '99 - Outras' else null end as des_ftipo_ativ_item, "
               "p.cod_barras, p.und_produto, p.emb_produto, p.cod_anterior, p.cod_fncm, "
               "t0.des_ncm, concat(p.cod_fncm, '.', lpad(p.cod_ftipi::text, 2, '0')) as ncm_ex, "
               "concat(p.cod_fncm, '.', lpad(p.cod_ftipi::text, 2, '0'), ' - ', "
               "case when p.cod_ftipi = 0 then t0.des_ncm else concat(t0.des_ncm, ' ', t.des_ncm) "
               "end) as desc_ncm, p.cod_ftipi, p.cod_fgenero, p.cod_ftp_servico, p.alq_icms, "
               "p.cod_fsistema, p.flg_status_reg, p.alq_ipi, p.alq_rb_icms, p.vlr_bc_icms_st, "
               "p.cod_tipo_anexo_sn "
               "from tab_fproduto p "
               "left join tab_ftipi t on t.cod_fncm = p.cod_fncm and t.cod_ftipi = p.cod_ftipi "
               "left join tab_ftipi t0 on t0.cod_fncm = p.cod_fncm and t0.cod_ftipi = 0 "
               "where p.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) + QStringLiteral(" and p.cnpj_licenca = ") +
           TConexaoServidor::Texto(cnpj_licenca()) +
           QStringLiteral(" order by p.cod_ftipo_ativ_item, p.cod_fproduto");
}

QString TProduto::RetornarDescCampo(const QString& NomeCampo) {
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte")},
        {QStringLiteral("COD_FPRODUTO"), QStringLiteral("Produto")},
        {QStringLiteral("DES_PRODUTO"), QStringLiteral("Descrição Produto")},
        {QStringLiteral("COD_BARRAS"), QStringLiteral("GTIN")},
        {QStringLiteral("COD_ANTERIOR"), QStringLiteral("Código Anterior")},
        {QStringLiteral("COD_FTIPO_ATIV_ITEM"), QStringLiteral("Tipo Item")},
        {QStringLiteral("DES_FTIPO_ATIV_ITEM"), QStringLiteral("Tipo Item")},
        {QStringLiteral("COD_FNCM"), QStringLiteral("NCM")},
        {QStringLiteral("COD_FTIPI"), QStringLiteral("EX")},
        {QStringLiteral("COD_FGENERO"), QStringLiteral("Gênero")},
        {QStringLiteral("COD_FTP_SERVICO"),
         QStringLiteral("Código do tipo de Serviço (LC.116/03)")},
        {QStringLiteral("ALQ_ICMS"), QStringLiteral("% ICMS")},
        {QStringLiteral("FLG_STATUS_REG"), QStringLiteral("Status")},
        {QStringLiteral("COD_FSISTEMA"), QStringLiteral("Sistema")},
        {QStringLiteral("UND_PRODUTO"), QStringLiteral("Unidade")},
        {QStringLiteral("EMB_PRODUTO"), QStringLiteral("Embalagem")},
        {QStringLiteral("ALQ_IPI"), QStringLiteral("% IPI")},
        {QStringLiteral("ALQ_RB_ICMS"), QStringLiteral("% Redução")},
        {QStringLiteral("VLR_BC_ICMS_ST"), QStringLiteral("Vlr.BC.ICMS ST")},
        {QStringLiteral("COD_TIPO_ANEXO_SN"), QStringLiteral("Anexo Simples Nacional")},
    };
    const auto i = descricoes.constFind(NomeCampo.toUpper());
    return i != descricoes.constEnd() ? *i : TClasseNegocio::RetornarDescCampo(NomeCampo);
}

void TProduto::FormatarCampoDataSet(TField* Campo) {
    TClasseNegocio::FormatarCampoDataSet(Campo);
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("ALQ_ICMS") || n == QLatin1String("ALQ_IPI") ||
        n == QLatin1String("ALQ_RB_ICMS") || n == QLatin1String("VLR_BC_ICMS_ST"))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
}

QString TProduto::SQLComboProduto(const QString& Valor, const QString& Tipo,
                                  const QString& Contribuinte) {
    return SQLPesquisa(ConsultaTexto(), Valor,
                       DoContribuinte(Contribuinte) + QStringLiteral(" and ") + DoTipo(Tipo));
}

QString TProduto::SQLComboProduto(const QString& Valor, qint64 Tipo, const QString& Contribuinte) {
    TConsultaCodigo c = ConsultaTexto();
    c.Ordem.clear();
    return SQLCodigo(c, QStringLiteral("upper(p.cod_fproduto) = upper(") +
                            TConexaoServidor::Texto(Valor) + QStringLiteral(") and ") +
                            CodigoIgualInteiro(QStringLiteral("p.cod_ftipo_ativ_item"), Tipo) +
                            QStringLiteral(" and ") + DoContribuinte(Contribuinte));
}

QString TProduto::SQLComboProduto(const QString& Valor, const QString& Contribuinte) {
    TConsultaCodigo c = ConsultaTexto();
    const qsizetype und = c.Colunas.indexOf(QStringLiteral("p.und_produto"));
    c.Colunas.insert(und + 1, QStringLiteral("coalesce(g.emb_gtin, p.emb_produto) as emb_produto"));
    c.Colunas.insert(und + 2, QStringLiteral("g.cod_gtin"));
    return SQLPesquisa(c, Valor, DoContribuinte(Contribuinte));
}

QString TProduto::SQLComboProduto(qint64 Valor, const QString& Contribuinte) {
    return SQLCodigo(
        ConsultaNumero({QStringLiteral("cod_fgenero"), QStringLiteral("cod_fncm"),
                        QStringLiteral("cod_ftipi"), QStringLiteral("cod_ftipo_ativ_item"),
                        QStringLiteral("und_produto"), QStringLiteral("emb_produto"),
                        QStringLiteral("des_produto"), QStringLiteral("alq_icms"),
                        QStringLiteral("cod_ftp_servico")}),
        CodigoTextoIgualInteiro(QStringLiteral("p.cod_fproduto"), Valor) + QStringLiteral(" and ") +
            DoContribuinte(Contribuinte));
}

QString TProduto::SQLComboProduto(qint64 Valor, const QString& Tipo, const QString& Contribuinte) {
    return SQLCodigo(ConsultaNumero({QStringLiteral("cod_ftipo_ativ_item"),
                                     QStringLiteral("cod_fgenero"), QStringLiteral("cod_fncm"),
                                     QStringLiteral("cod_ftipi"), QStringLiteral("des_produto"),
                                     QStringLiteral("und_produto"), QStringLiteral("alq_icms")}),
                     CodigoTextoIgualInteiro(QStringLiteral("p.cod_fproduto"), Valor) +
                         QStringLiteral(" and ") + DoTipo(Tipo) + QStringLiteral(" and ") +
                         DoContribuinte(Contribuinte));
}

QString TProduto::SQLComboProdutoNota(const QString& Valor, const QString& Contribuinte,
                                      const QString& Estabelecimento, qint64 CodDocto) {
    const TConsultaCodigo c = ConsultaTexto();
    return QStringLiteral("select distinct ") + c.Chave + QStringLiteral(" as chave_combo, ") +
           c.Descricao + QStringLiteral(" as DESC_Combo, ") + c.Colunas.join(QStringLiteral(", ")) +
           QStringLiteral(" from ") + c.Tabela + QStringLiteral(" where ") +
           DoContribuinte(Contribuinte) + QStringLiteral(" and ") +
           CondicaoPesquisa(c.Descricao, Valor) +
           QStringLiteral(
               " and exists (select 1 from tab_edocto_fiscal_item i where i.cod_fproduto = "
               "p.cod_fproduto and i.cod_fcontribuinte = p.cod_fcontribuinte and "
               "i.cod_festabelecimento = ") +
           TConexaoServidor::Texto(Estabelecimento) +
           QStringLiteral(" and i.cod_edocto_fiscal = ") + QString::number(CodDocto) +
           QStringLiteral(") order by p.des_produto");
}
