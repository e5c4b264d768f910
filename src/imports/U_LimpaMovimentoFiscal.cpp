#include "U_LimpaMovimentoFiscal.h"

#include "U_ConexaoServidor.h"
#include "U_VorstalException.h"

namespace {

const QStringList kChaveDocumento = {
    QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
    QStringLiteral("cod_fparticipante"), QStringLiteral("cod_fsistema"),
    QStringLiteral("flg_docto_fiscal"),  QStringLiteral("cod_fdocto_fiscal"),
    QStringLiteral("chv_escrita")};

const QStringList kChaveOutroDocumento = {
    QStringLiteral("cod_fcontribuinte"), QStringLiteral("cod_festabelecimento"),
    QStringLiteral("cod_fparticipante"), QStringLiteral("cod_fsistema"),
    QStringLiteral("flg_docto_ex"),      QStringLiteral("cod_fdocto_ex"),
    QStringLiteral("chv_escrita")};

const QStringList kChaveInventario = {QStringLiteral("cod_fcontribuinte"),
                                      QStringLiteral("cod_festabelecimento"),
                                      QStringLiteral("cod_fproduto"),
                                      QStringLiteral("cod_ftipo_ativ_item"),
                                      QStringLiteral("dt_inv"),
                                      QStringLiteral("mot_inv"),
                                      QStringLiteral("ind_prop")};

// Entries ("2") by their entry date, every other document by its date.
const QString kDataDocumento = QStringLiteral(
    "CASE h.flg_docto_fiscal WHEN '2' THEN h.dta_ent_sai_exec_serv ELSE h.dta_docto_fiscal END");

const QString kTab = QStringLiteral("tab_f");
const QString kTlg = QStringLiteral("tlg_f");

QString Colunas(const QStringList& chave, const QString& alias) {
    QStringList l;
    for (const QString& c : chave)
        l << (alias.isEmpty() ? c : alias + QLatin1Char('.') + c);
    return l.join(QStringLiteral(", "));
}

QString Igualdade(const QStringList& chave, const QString& a, const QString& b) {
    QStringList l;
    for (const QString& c : chave)
        l << a + QLatin1Char('.') + c + QStringLiteral(" = ") + b + QLatin1Char('.') + c;
    return l.join(QStringLiteral(" AND "));
}

// The rows of `tabela` that share the key of the header row h and were altered after import.
QString SemAlterados(const QString& tabela, const QStringList& chave) {
    return QStringLiteral(" AND NOT EXISTS (SELECT 1 FROM ") + tabela +
           QStringLiteral(" x WHERE ") +
           Igualdade(chave, QStringLiteral("x"), QStringLiteral("h")) +
           QStringLiteral(" AND x.flg_status_reg = 2)");
}

QString LinhaNaoAlterada() {
    return QStringLiteral(" AND (coalesce(h.flg_status_reg, 0) <> 2)");
}

// DELETE of the children whose key is that of a selected header.
QString ExcluirFilhos(const QString& alvo, const QString& cabecalho, const QStringList& chave,
                      const QString& condicao) {
    return QStringLiteral("DELETE FROM ") + alvo + QStringLiteral(" WHERE (") +
           Colunas(chave, QString()) + QStringLiteral(") IN (SELECT ") +
           Colunas(chave, QStringLiteral("h")) + QStringLiteral(" FROM ") + cabecalho +
           QStringLiteral(" h WHERE ") + condicao + QStringLiteral(")");
}

QString ExcluirLinhas(const QString& tabela, const QString& condicao) {
    return QStringLiteral("DELETE FROM ") + tabela + QStringLiteral(" h WHERE ") + condicao;
}

}  // namespace

TLimpaMovimentoFiscal::TLimpaMovimentoFiscal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

TLimpaMovimentoFiscal::~TLimpaMovimentoFiscal() = default;

void TLimpaMovimentoFiscal::ValidarFiltro(const TFiltroLimpezaMovimento& f) const {
    if (f.CodContribuinte.isEmpty())
        throw EVorstalError(QStringLiteral("O contribuinte da limpeza não foi informado."));
    if (f.CodSistema.isEmpty())
        throw EVorstalError(QStringLiteral("O sistema de origem da limpeza não foi informado."));
    if (!f.DataInicial.isValid() || !f.DataFinal.isValid())
        throw EVorstalError(QStringLiteral("O período da limpeza não foi informado."));
    if (f.DataInicial > f.DataFinal)
        throw EVorstalError(QStringLiteral("A data inicial da limpeza é posterior à data final."));
}

QString TLimpaMovimentoFiscal::FiltroBase(const TFiltroLimpezaMovimento& f,
                                          const QString& colunaData, bool comECF) const {
    QString c = QStringLiteral("(h.cod_fcontribuinte = ") +
                TConexaoServidor::Texto(f.CodContribuinte) + QLatin1Char(')');
    if (!f.CodEstabelecimento.isEmpty())
        c += QStringLiteral(" AND (h.cod_festabelecimento = ") +
             TConexaoServidor::Texto(f.CodEstabelecimento) + QLatin1Char(')');
    c += QStringLiteral(" AND (h.cod_fsistema = ") + TConexaoServidor::Texto(f.CodSistema) +
         QLatin1Char(')');
    c += QStringLiteral(" AND (") + colunaData + QStringLiteral(" BETWEEN ") +
         FConexaoServidor->DataToSQL(f.DataInicial) + QStringLiteral(" AND ") +
         FConexaoServidor->DataToSQL(f.DataFinal) + QLatin1Char(')');
    if (comECF && f.NumECF > 0)
        c += QStringLiteral(" AND (h.num_ecf = ") + QString::number(f.NumECF) + QLatin1Char(')');
    return c;
}

std::vector<TEtapaLimpeza> TLimpaMovimentoFiscal::EtapasDocumentos(
    const TFiltroLimpezaMovimento& f) const {
    ValidarFiltro(f);
    const QString base = FiltroBase(f, kDataDocumento, false);
    const QString baseEx = FiltroBase(f, QStringLiteral("h.dta_docto_ex"), false);
    // The header condition on the tab_ or tlg_ side.
    auto documento = [&](const QString& p) {
        QString c = base;
        if (!f.ExcluirAlterados)
            c += LinhaNaoAlterada() +
                 SemAlterados(p + QStringLiteral("docto_fiscal_item"), kChaveDocumento) +
                 SemAlterados(p + QStringLiteral("docto_fiscal_imp"), kChaveDocumento);
        return c;
    };
    auto outro = [&](const QString& p) {
        QString c = baseEx;
        if (!f.ExcluirAlterados)
            c += LinhaNaoAlterada() +
                 SemAlterados(p + QStringLiteral("docto_ex_item"), kChaveOutroDocumento);
        return c;
    };
    const QString doc = QStringLiteral("docto_fiscal");
    const QString ex = QStringLiteral("docto_ex");
    const QString item = QStringLiteral("docto_fiscal_item");
    const QString imp = QStringLiteral("docto_fiscal_imp");
    const QString exItem = QStringLiteral("docto_ex_item");
    std::vector<TEtapaLimpeza> e;
    e.push_back({kTab + item,
                 QStringLiteral("Exclusão dos itens dos documentos fiscais"),
                 {ExcluirFilhos(kTab + item, kTab + doc, kChaveDocumento, documento(kTab)),
                  ExcluirFilhos(kTlg + item, kTlg + doc, kChaveDocumento, documento(kTlg)),
                  ExcluirFilhos(kTlg + item, kTab + doc, kChaveDocumento, documento(kTab))}});
    e.push_back({kTab + imp,
                 QStringLiteral("Exclusão das importações dos documentos fiscais"),
                 {ExcluirFilhos(kTab + imp, kTab + doc, kChaveDocumento, documento(kTab)),
                  ExcluirFilhos(kTlg + imp, kTlg + doc, kChaveDocumento, documento(kTlg))}});
    e.push_back(
        {kTab + doc,
         QStringLiteral("Exclusão dos documentos fiscais"),
         {ExcluirLinhas(kTab + doc, documento(kTab)), ExcluirLinhas(kTlg + doc, documento(kTlg))}});
    e.push_back({kTab + exItem,
                 QStringLiteral("Exclusão dos itens dos outros documentos"),
                 {ExcluirFilhos(kTab + exItem, kTab + ex, kChaveOutroDocumento, outro(kTab)),
                  ExcluirFilhos(kTlg + exItem, kTlg + ex, kChaveOutroDocumento, outro(kTlg)),
                  ExcluirFilhos(kTlg + exItem, kTab + ex, kChaveOutroDocumento, outro(kTab))}});
    e.push_back({kTab + ex,
                 QStringLiteral("Exclusão dos outros documentos"),
                 {ExcluirLinhas(kTab + ex, outro(kTab)), ExcluirLinhas(kTlg + ex, outro(kTlg))}});
    return e;
}

std::vector<TEtapaLimpeza> TLimpaMovimentoFiscal::EtapasMovimentoECF(
    const TFiltroLimpezaMovimento& f) const {
    ValidarFiltro(f);
    const QString alterados = f.ExcluirAlterados ? QString() : LinhaNaoAlterada();
    const QString movimento = FiltroBase(f, QStringLiteral("h.dta_movto_ecf"), true) + alterados;
    const QString reducao = FiltroBase(f, QStringLiteral("h.dta_reducaoz"), true) + alterados;
    const QString mov = QStringLiteral("movto_ecf");
    const QString rdz = QStringLiteral("reducaoz_old");
    std::vector<TEtapaLimpeza> e;
    e.push_back({kTab + mov,
                 QStringLiteral("Exclusão dos movimentos de ECF"),
                 {ExcluirLinhas(kTab + mov, movimento), ExcluirLinhas(kTlg + mov, movimento)}});
    e.push_back({kTab + rdz,
                 QStringLiteral("Exclusão das reduções Z"),
                 {ExcluirLinhas(kTab + rdz, reducao), ExcluirLinhas(kTlg + rdz, reducao)}});
    return e;
}

std::vector<TEtapaLimpeza> TLimpaMovimentoFiscal::EtapasInventario(
    const TFiltroLimpezaMovimento& f) const {
    ValidarFiltro(f);
    const QString posicao = FiltroBase(f, QStringLiteral("h.dt_inv"), false) +
                            (f.ExcluirAlterados ? QString() : LinhaNaoAlterada());
    const QString inv = QStringLiteral("inventario");
    const QString complemento = QStringLiteral("inventario_complemento");
    std::vector<TEtapaLimpeza> e;
    e.push_back({kTab + complemento,
                 QStringLiteral("Exclusão dos complementos do inventário"),
                 {ExcluirFilhos(kTab + complemento, kTab + inv, kChaveInventario, posicao)}});
    e.push_back({kTab + inv,
                 QStringLiteral("Exclusão do inventário"),
                 {ExcluirLinhas(kTab + inv, posicao), ExcluirLinhas(kTlg + inv, posicao)}});
    return e;
}

std::vector<TEtapaLimpeza> TLimpaMovimentoFiscal::Etapas(
    const QString& Processo, const TFiltroLimpezaMovimento& Filtro) const {
    std::vector<TEtapaLimpeza> e;
    auto juntar = [&e](std::vector<TEtapaLimpeza> mais) {
        for (TEtapaLimpeza& m : mais)
            e.push_back(std::move(m));
    };
    if (Processo == QLatin1String("XXX")) {
        juntar(EtapasDocumentos(Filtro));
        juntar(EtapasMovimentoECF(Filtro));
    } else if (Processo == QLatin1String("DFI")) {
        juntar(EtapasDocumentos(Filtro));
    } else if (Processo == QLatin1String("ECF")) {
        juntar(EtapasMovimentoECF(Filtro));
    } else if (Processo == QLatin1String("INV")) {
        juntar(EtapasInventario(Filtro));
    } else {
        throw EVorstalError(
            QStringLiteral("Tipo de movimento desconhecido para a limpeza: \"%1\".").arg(Processo));
    }
    return e;
}

void TLimpaMovimentoFiscal::LimparMovimentoFiscalPeriodo(
    const QString& CodContribuinte, const QString& CodEstabelecimento, const QString& CodSistema,
    const QDate& DataInicial, const QDate& DataFinal, bool chkDoctoFiscal, bool chkMovtoECF) {
    TFiltroLimpezaMovimento f;
    f.CodContribuinte = CodContribuinte;
    f.CodEstabelecimento = CodEstabelecimento;
    f.CodSistema = CodSistema;
    f.DataInicial = DataInicial;
    f.DataFinal = DataFinal;
    try {
        std::vector<TEtapaLimpeza> etapas;
        if (chkDoctoFiscal)
            etapas = EtapasDocumentos(f);
        if (chkMovtoECF)
            for (TEtapaLimpeza& m : EtapasMovimentoECF(f))
                etapas.push_back(std::move(m));
        FConexaoServidor->StartTransaction();
        for (const TEtapaLimpeza& etapa : etapas)
            for (const QString& sql : etapa.Instrucoes)
                FConexaoServidor->ExecutarSQL(sql);
        FConexaoServidor->CommitTransaction();
    } catch (const EVorstalException& e) {
        FConexaoServidor->RollBackTransaction();
        throw EVorstalDBError(QStringLiteral("Ocorreu um erro na execução da instrução SQL.\n\r"),
                              e.Message);
    }
}
