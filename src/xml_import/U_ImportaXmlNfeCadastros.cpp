// The importer's master data: lookups of the taxpayer's registers and the creators of what an
// XML document names and the registers lack.

#include <QDate>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ECF.h"
#include "U_Field.h"
#include "U_GTIN.h"
#include "U_ImportaXmlNfe.h"
#include "U_Participante.h"
#include "U_Produto.h"
#include "U_UndMedida.h"
#include "U_ValorForaDaColuna.h"

namespace {

// The two trailing blanks are part of the value and bring it to ten characters. It goes into the
// system code of the participants, products, GTINs and units created here; the ECF creator leaves
// that field alone.
const QString kSistemaXmlCadastro = QStringLiteral("VOLMERIK  ");
// Compared character by character with the exception's message in GravarParticipanteComum. Any
// change of wording, accent or final period turns an already registered participant into a
// recorded refusal.
const QString kParticipanteExistente =
    QStringLiteral("Já existe um registro com o código chave especificado.");

// The first column of the statement's first row; empty without a row.
QString PrimeiroValorCadastro(TConexaoServidor* Conexao, const QString& sSQL) {
    TClientDataSet ds;
    Conexao->AbrirSQL(sSQL, ds);
    // An empty result is therefore ambiguous: it stands for no row, but a first row whose first
    // column holds an empty text gives the same answer.
    if (ds.IsEmpty())
        return QString();
    ds.First();
    return ds.Fields(0)->AsString();
}

// Prepares a creator's object: its own transaction, integration mode, tenant.
void PrepararCadastro(TClasseNegocio& Objeto, const QString& Licenca) {
    Objeto.SetFlgControlaTransacao(true);
    Objeto.SetFlgIntegracao(true);
    Objeto.Setcnpj_licenca(Licenca);
}

}  // namespace

// Opens a scope that collects refusals: while the object lives, RegistrarRecusa appends to its
// Lista. The list that was active before is kept in FAnterior, so scopes can nest, the inner one
// hiding the outer. The importer holds the address of Lista, so scopes must end in the reverse
// order of their creation and before the importer does.
TImportaXmlNfe::TRecusasCadastro::TRecusasCadastro(TImportaXmlNfe& Importador)
    : FImportador(Importador), FAnterior(Importador.FRecusasDocumento) {
    Importador.FRecusasDocumento = &Lista;
}

// Gives collection back to the enclosing scope, or switches it off when FAnterior is null. Being a
// destructor, it also runs when an exception leaves the scope.
TImportaXmlNfe::TRecusasCadastro::~TRecusasCadastro() {
    FImportador.FRecusasDocumento = FAnterior;
}

void TImportaXmlNfe::RegistrarRecusa(TClasseNegocio& Objeto, const EVorstalException& Erro) {
    // A refusal that follows a lost session is the loss itself: nothing is noted for the row.
    VerificarSessaoDocumento();
    const QString tabela = Objeto.PegarNomeTabelaSQL();
    // Without an open TRecusasCadastro scope there is no list, and the refusal goes only to the
    // integration log. The append comes before any attempt at that log, so the document's list has
    // the refusal even when the log row fails.
    if (FRecusasDocumento != nullptr)
        FRecusasDocumento->append(tabela.toUpper() + QStringLiteral(": ") + Erro.Message);
    // Fallback for a refusal whose log row cannot be written: the general log receives both the
    // refusal and the reason the row is missing, so neither message is lost.
    const auto semLog = [&](const QString& Falha) {
        GravarLog(tlErro,
                  QStringLiteral("[") + tabela + QStringLiteral("] ") + Erro.Message +
                      QStringLiteral(" | Log não gravado: ") + Falha,
                  true);
    };
    // A table already known to lack its mirror skips the insert, which would only fail again. The
    // message stored from the first failure is repeated as the reason.
    if (const auto ausente = FEspelhosLogAusentes.constFind(tabela);
        ausente != FEspelhosLogAusentes.constEnd()) {
        semLog(ausente.value());
        return;
    }
    try {
        Objeto.Setlog_msg(Erro.Message);
        // The log row takes its number from its own sequence, and this call can fail like the
        // insert itself; both failures end in the same handler below.
        Objeto.Setlog_id(Objeto.PegarProximoSequencialLog());
        Objeto.Setlog_data(TDateTime::FromQDate(QDate::currentDate()));
        Objeto.IncluirLog();
    } catch (const EVorstalException& e) {
        semLog(e.Message);
        // A mirror the database lacks stays missing for the importer's life; when even that
        // cannot be asked, the next refusal tries the mirror again.
        try {
            // The mirror's name replaces the first four characters of the table's name:
            // tab_fproduto gives TLG_fproduto. Only a confirmed absence is remembered; if the
            // mirror exists, the failure had another cause and the next refusal tries it again.
            if (!FConexaoServidor->TabelaExiste(QStringLiteral("TLG_") + tabela.mid(4)))
                FEspelhosLogAusentes.insert(tabela, e.Message);
        } catch (const std::exception&) {
        }
    }
}

bool TImportaXmlNfe::ParticipanteCadastrado(const QString& pCodParticipante) {
    // Only positive answers are remembered, and only while FMemoriaEscritaEntrada is set. A
    // participant not found may be created moments later by GravarParticipante, so a remembered
    // "no" would become wrong; each miss asks the database again.
    const bool lembrar = FMemoriaEscritaEntrada != nullptr;
    if (lembrar && FParticipantesCadastrados.contains(pCodParticipante))
        return true;
    const bool existe = Existe(SQLParticipanteCadastrado(pCodParticipante));
    if (existe && lembrar)
        FParticipantesCadastrados.insert(pCodParticipante);
    return existe;
}

QString TImportaXmlNfe::SQLParticipanteCadastrado(const QString& pCodParticipante) const {
    return QStringLiteral("select cod_fparticipante from tab_fparticipante where ") +
           FiltroContribuinte() + QStringLiteral(" and cod_fparticipante = ") +
           TConexaoServidor::Texto(pCodParticipante);
}

bool TImportaXmlNfe::ProdutoCadastrado(const QString& pCodProduto) {
    return Existe(QStringLiteral("select cod_fproduto from tab_fproduto where ") +
                  FiltroContribuinte() + QStringLiteral(" and cod_fproduto = ") +
                  TConexaoServidor::Texto(pCodProduto) + QStringLiteral(" limit 1"));
}

// Unlike the other lookups here, this one has no taxpayer filter. Code and EX number must match in
// the same row: an NCM held only with cod_ftipi 0 is not found for pCodEX 1.
bool TImportaXmlNfe::NCMCadastrado(const QString& pCodNCM, qint64 pCodEX) {
    return Existe(QStringLiteral("select cod_fncm from tab_ftipi where cod_fncm = ") +
                  TConexaoServidor::Texto(pCodNCM) + QStringLiteral(" and cod_ftipi = ") +
                  QString::number(pCodEX));
}

// Several products may carry the same GTIN; the ordering makes the answer repeatable by always
// taking the first product code. To ask about one given product, use GTINCadastradoProd, since
// this method may name another.
QString TImportaXmlNfe::GTINCadastrado(const QString& pGTIN) {
    return PrimeiroValorCadastro(FConexaoServidor,
                                 QStringLiteral("select cod_fproduto from tab_fgtin where ") +
                                     FiltroContribuinte() + QStringLiteral(" and cod_gtin = ") +
                                     TConexaoServidor::Texto(pGTIN) +
                                     QStringLiteral(" order by cod_fproduto limit 1"));
}

bool TImportaXmlNfe::GTINCadastradoProd(const QString& pGTIN, const QString& pCodProd) {
    return Existe(QStringLiteral("select cod_fproduto from tab_fgtin where ") +
                  FiltroContribuinte() + QStringLiteral(" and cod_gtin = ") +
                  TConexaoServidor::Texto(pGTIN) + QStringLiteral(" and cod_fproduto = ") +
                  TConexaoServidor::Texto(pCodProd) + QStringLiteral(" limit 1"));
}

// Finds the taxpayer's own product for a participant's item, by the participant's product code or
// by the GTIN. Neither match has priority: the lowest cod_credencial wins, so credential 5 matched
// by GTIN beats credential 8 matched by code. The outer parentheses keep the taxpayer filter on
// both branches, because "and" binds tighter than "or" in SQL.
QString TImportaXmlNfe::CredencialProduto(const QString& pParticipante,
                                          const QString& pProdutoParticipante,
                                          const QString& pGTIN) {
    const QString participante = TConexaoServidor::Texto(pParticipante);
    return PrimeiroValorCadastro(
        FConexaoServidor,
        QStringLiteral("select cod_fproduto from tab_fcredencial_produto where ") +
            FiltroContribuinte() + QStringLiteral(" and ((cod_fparticipante = ") + participante +
            QStringLiteral(" and cod_eproduto = ") + TConexaoServidor::Texto(pProdutoParticipante) +
            QStringLiteral(") or (cod_fparticipante = ") + participante +
            QStringLiteral(" and cod_fgtin = ") + TConexaoServidor::Texto(pGTIN) +
            QStringLiteral(")) order by cod_credencial limit 1"));
}

// Only the stored column is folded to upper case, so the caller must pass the unit in upper case
// already: a stored "kg" is found by "KG".
bool TImportaXmlNfe::UnidadeCadastrada(const QString& pCodUnidade) {
    return Existe(QStringLiteral("select cod_funidade from tab_funidade where ") +
                  FiltroContribuinte() + QStringLiteral(" and upper(cod_funidade) = ") +
                  TConexaoServidor::Texto(pCodUnidade) + QStringLiteral(" limit 1"));
}

bool TImportaXmlNfe::ECFCadastrado(const QString& pEstabelecimento, qint64 pNumECF) {
    return Existe(QStringLiteral("select cod_fecf from tab_fecf where ") + FiltroContribuinte() +
                  QStringLiteral(" and cod_festabelecimento = ") +
                  TConexaoServidor::Texto(pEstabelecimento) + QStringLiteral(" and cod_fecf = ") +
                  QString::number(pNumECF) + QStringLiteral(" limit 1"));
}

// Shared body of GravarParticipante and AlterarParticipante. The returned code is the one used for
// the write, which may differ from the one received, so callers must go on with it. It comes back
// even when the write was refused and is no proof that the row exists; only a missing code returns
// empty.
QString TImportaXmlNfe::GravarParticipanteComum(
    bool Inclusao, const QString& pcod_fparticipante, const QString& pnom_participante,
    const QString& pnum_ie_participante, const QString& pnum_suframa_participante,
    const QString& pend_logr_participante, const QString& pend_num_participante,
    const QString& pend_compl_participante, const QString& pend_bairro_participante,
    qint64 pcod_fpais, qint64 pcod_fmunicipio, const QString& pUF) {
    auto p = TClasseNegocio::Novo<TParticipante>(FConexaoServidor);
    PrepararCadastro(*p, FCnpjLicenca);
    p->cod_fsistema = kSistemaXmlCadastro;
    p->cod_fcontribuinte = FContribuinte;
    QString codigo = pcod_fparticipante;
    if (Inclusao) {
        // A foreign recipient's code arrives as its identifier followed by "ESTR".
        const bool estrangeiro = codigo.contains(QLatin1String("ESTR"));
        // Keeps the first 14 characters: a 14-character identifier followed by "ESTR" arrives with
        // 18 and loses the suffix. An alteration skips this step and leaves ID_Estrangeiro unset.
        if (estrangeiro)
            codigo = codigo.left(14);
        p->ID_Estrangeiro = estrangeiro ? QStringLiteral("S") : QStringLiteral("N");
    }
    // For state "EX" the code received is discarded, in alterations too, and replaced by one
    // obtained from the taxpayer and the participant's name. This has to precede the empty check,
    // since such a participant may arrive without a code.
    if (pUF.toUpper() == QLatin1String("EX"))
        codigo = p->PegarSequencialExterior(FContribuinte, pnom_participante);
    if (codigo.isEmpty())
        return QString();
    p->cod_fparticipante = codigo;
    p->nom_participante = pnom_participante;
    p->num_ie_participante = pnum_ie_participante;
    p->num_suframa_participante = pnum_suframa_participante;
    p->end_logr_participante = pend_logr_participante;
    p->end_num_participante = pend_num_participante.left(10);
    p->end_compl_participante = pend_compl_participante;
    p->end_bairro_participante = pend_bairro_participante;
    p->cod_fmunicipio = pcod_fmunicipio;
    // Country 1058 is filled in only when a municipality is given without a country. With both at
    // zero the country stays zero, and a country that was given is never replaced.
    p->cod_fpais = pcod_fmunicipio > 0 && pcod_fpais == 0 ? 1058 : pcod_fpais;
    p->Setflg_status_reg(0);
    if (!Inclusao)
        p->flg_tipo_participante = QStringLiteral("P");
    try {
        if (Inclusao)
            p->Incluir();
        else
            p->Alterar();
    } catch (const EVorstalKeyViolationIntegration&) {
        // Already there.
    } catch (const EVorstalException& e) {
        if (e.Message != kParticipanteExistente)
            RegistrarRecusa(*p, e);
    }
    // The object controls its own transaction, so one still open here is what an unfinished write
    // left on the shared connection. Callers must not hold a transaction of their own across this
    // call, as it would be rolled back too.
    if (FConexaoServidor->InTransaction())
        FConexaoServidor->RollBackTransaction();
    return codigo;
}

QString TImportaXmlNfe::GravarParticipante(
    const QString& pcod_fparticipante, const QString& pnom_participante,
    const QString& pnum_ie_participante, const QString& pnum_suframa_participante,
    const QString& pend_logr_participante, const QString& pend_num_participante,
    const QString& pend_compl_participante, const QString& pend_bairro_participante,
    qint64 pcod_fpais, qint64 pcod_fmunicipio, const QString& pUF) {
    return GravarParticipanteComum(
        true, pcod_fparticipante, pnom_participante, pnum_ie_participante,
        pnum_suframa_participante, pend_logr_participante, pend_num_participante,
        pend_compl_participante, pend_bairro_participante, pcod_fpais, pcod_fmunicipio, pUF);
}

QString TImportaXmlNfe::AlterarParticipante(
    const QString& pcod_fparticipante, const QString& pnom_participante,
    const QString& pnum_ie_participante, const QString& pnum_suframa_participante,
    const QString& pend_logr_participante, const QString& pend_num_participante,
    const QString& pend_compl_participante, const QString& pend_bairro_participante,
    qint64 pcod_fpais, qint64 pcod_fmunicipio, const QString& pUF) {
    return GravarParticipanteComum(
        false, pcod_fparticipante, pnom_participante, pnum_ie_participante,
        pnum_suframa_participante, pend_logr_participante, pend_num_participante,
        pend_compl_participante, pend_bairro_participante, pcod_fpais, pcod_fmunicipio, pUF);
}

void TImportaXmlNfe::GravarProduto(const QString& pcod_fproduto, const QString& pdes_produto,
                                   const QString& pcod_barras, const QString& pcod_anterior,
                                   const QString& pund_produto, const QString& pcod_fncm,
                                   qint64 pcod_ftipo_ativ_item, qint64 pcod_ftipi,
                                   qint64 pcod_fgenero, qint64 pcod_ftp_servico, double palq_icms,
                                   double pemb_produto, double palq_ipi, double palq_rb_icms,
                                   double pvlr_bc_icms_st) {
    auto p = TClasseNegocio::Novo<TProduto>(FConexaoServidor);
    PrepararCadastro(*p, FCnpjLicenca);
    p->cod_fcontribuinte = FContribuinte;
    p->cod_fsistema = kSistemaXmlCadastro;
    p->Setflg_status_reg(0);
    p->cod_fproduto = pcod_fproduto;
    p->des_produto = pdes_produto;
    p->cod_barras = pcod_barras;
    p->cod_anterior = pcod_anterior;
    p->und_produto = pund_produto;
    p->cod_fncm = pcod_fncm;
    p->cod_ftipo_ativ_item = pcod_ftipo_ativ_item;
    p->cod_ftipi = pcod_ftipi;
    p->cod_fgenero = pcod_fgenero;
    p->cod_ftp_servico = pcod_ftp_servico;
    p->alq_icms = palq_icms;
    p->emb_produto = pemb_produto;
    p->alq_ipi = palq_ipi;
    p->alq_rb_icms = palq_rb_icms;
    p->vlr_bc_icms_st = pvlr_bc_icms_st;
    try {
        // The fiscal XML layouts give a product's description (xProd) at most 120 characters:
        // a longer one is no document's, though the register holds any length.
        constexpr int kDescricaoXml = 120;
        // Thrown inside the try so that an overlong description follows the same path as a refusal
        // by the database. With 120 characters the product goes on to Incluir; with 121 it is
        // recorded and never sent.
        if (ValorForaDaColuna::TamanhoTexto(pdes_produto) > kDescricaoXml)
            throw EVorstalError(ValorForaDaColuna::MensagemTexto(QStringLiteral("DES_PRODUTO"),
                                                                 pdes_produto, kDescricaoXml));
        p->Incluir();
    } catch (const EVorstalException& e) {
        RegistrarRecusa(*p, e);
    }
}

// Links a barcode to a product with a fixed packaging quantity of 1. There is no separate branch
// for a row that already exists, unlike the participant's, so callers should ask
// GTINCadastradoProd first.
void TImportaXmlNfe::GravarGTIN(const QString& pcod_fproduto, const QString& pCOD_FBARRAS,
                                const QString& pUNIDADE) {
    auto g = TClasseNegocio::Novo<TGTIN>(FConexaoServidor, nullptr);
    PrepararCadastro(*g, FCnpjLicenca);
    g->cod_fcontribuinte = FContribuinte;
    g->cod_fsistema = kSistemaXmlCadastro;
    g->flg_status_gtin = QStringLiteral("0");
    g->emb_gtin = 1;
    g->cod_ftipo_ativ_item = 0;
    g->cod_fproduto = pcod_fproduto;
    g->cod_gtin = pCOD_FBARRAS;
    g->und_gtin = pUNIDADE;
    try {
        g->Incluir();
    } catch (const EVorstalException& e) {
        RegistrarRecusa(*g, e);
    }
}

void TImportaXmlNfe::GravarUnidade(const QString& pCodUnidade) {
    auto u = TClasseNegocio::Novo<TUndMedida>(FConexaoServidor);
    PrepararCadastro(*u, FCnpjLicenca);
    u->Cod_FContribuinte = FContribuinte;
    u->Cod_FSistema = kSistemaXmlCadastro;
    // A document's empty unit is registered as "XX", described as "XX-Imp. Xml Nfe". The
    // substitution is not reported to the caller, as nothing is returned.
    u->cod_FUnidade = pCodUnidade.isEmpty() ? QStringLiteral("XX") : pCodUnidade;
    u->Des_Unidade = u->cod_FUnidade + QStringLiteral("-Imp. Xml Nfe");
    u->Setflg_status_reg(0);
    try {
        u->Incluir();
    } catch (const EVorstalException& e) {
        RegistrarRecusa(*u, e);
    }
}

void TImportaXmlNfe::GravarECF(const QString& pESTABELECIMENTO, const QString& pMODELO,
                               qint64 pECF) {
    auto ecf = TClasseNegocio::Novo<TECF>(FConexaoServidor, nullptr);
    PrepararCadastro(*ecf, FCnpjLicenca);
    ecf->cod_fcontribuinte = FContribuinte;
    ecf->cod_festabelecimento = pESTABELECIMENTO;
    ecf->cod_fmodelo = pMODELO;
    ecf->cod_fecf = pECF;
    // Taken from the importer's state and not from a parameter, so FNum_fab_ecf must already hold
    // this device's number when the method is called.
    ecf->num_fab_ecf = FNum_fab_ecf;
    ecf->dta_registro = TDateTime::FromQDate(QDate(2014, 1, 1));
    ecf->flg_ativo = QStringLiteral("S");
    ecf->cod_fcfop = 5929;
    ecf->modelo_ecf = QStringLiteral("TM-T81 FBII");
    try {
        // Because RegistrarRecusa is not used, a refusal here does not reach the list of an open
        // TRecusasCadastro scope either.
        ecf->Incluir();
    } catch (const EVorstalException& e) {
        // The ECF register keeps no integration-log mirror: the refusal is only logged.
        GravarLog(tlErro,
                  QStringLiteral("ECF ") + QString::number(pECF) +
                      QStringLiteral(" do estabelecimento ") + pESTABELECIMENTO +
                      QStringLiteral(" não cadastrado: ") + e.Message,
                  true);
    }
}
