#include "U_Participante.h"

#include <QRegularExpression>

#include "U_CampoRecusado.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

using namespace PesquisaTabelaCodigo;

namespace {

constexpr qint64 kBrasil = 1058;
constexpr qint64 kExterior = 9999999;

bool SoDigitos(const QString& Valor) {
    static const QRegularExpression digitos(QStringLiteral("^[0-9]+$"));
    return digitos.match(Valor).hasMatch();
}

QString Digitos(const QString& Valor) {
    QString r;
    for (const QChar c : Valor)
        if (c.isDigit())
            r += c;
    return r;
}

bool TemLetras(const QString& Valor) {
    for (const QChar c : Valor)
        if (c.isLetter())
            return true;
    return false;
}

// A state registration kept as it stands: empty or "ISENTO".
bool IESemNumero(const QString& Valor) {
    const QString v = Valor.trimmed();
    return v.isEmpty() || v == QLatin1String("ISENTO");
}

// A whole number as it stands, null when empty; anything else as a quoted text, which the
// server refuses for a numeric column.
QString NumeroOuNulo(const QString& Valor) {
    static const QRegularExpression numero(QStringLiteral("^-?[0-9]{1,18}$"));
    const QString v = Valor.trimmed();
    if (v.isEmpty())
        return QStringLiteral("null");
    return numero.match(v).hasMatch() ? v : TConexaoServidor::Texto(v);
}

QString Zeros14(qint64 Numero) {
    return QString::number(Numero).rightJustified(14, QLatin1Char('0'));
}

TConsultaCodigo ConsultaParticipante(bool ComMunicipio = true) {
    TConsultaCodigo c;
    c.Tabela = QStringLiteral("tab_fparticipante p");
    c.Chave = QStringLiteral("p.cod_fparticipante");
    c.Descricao = Concatenar(
        {QStringLiteral("p.cod_fparticipante"), Separador(), QStringLiteral("p.nom_participante")});
    c.Colunas = {QStringLiteral("p.num_ie_participante")};
    if (ComMunicipio)
        c.Colunas << QStringLiteral("p.cod_fmunicipio");
    c.Ordem = QStringLiteral("p.nom_participante");
    return c;
}

QString DoContribuinte(const QString& Contribuinte) {
    return CodigoIgualTexto(QStringLiteral("p.cod_fcontribuinte"), Contribuinte);
}

}  // namespace

TParticipante::TParticipante(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {
    // A participant without municipality is written without one.
    FCamposSetNULL = QStringLiteral("COD_FMUNICIPIO;");
}

TParticipante::~TParticipante() = default;

QString TParticipante::DecodificarCobertura(const QString& Base64) {
    try {
        return FuncoesBasicas::Base64DecodeWin1252(Base64);
    } catch (const EVorstalException&) {
        return Base64;
    }
}

void TParticipante::DecodificarCoberturaDataSet(TClientDataSet* DataSet) {
    if (DataSet == nullptr || !DataSet->Active())
        return;
    TField* f = DataSet->FindField(QStringLiteral("DES_COBERTURA"));
    if (f == nullptr)
        return;
    const bool somenteLeitura = DataSet->ReadOnly();
    DataSet->SetReadOnly(false);
    const TBookmark posicao = DataSet->GetBookmark();
    for (DataSet->First(); !DataSet->Eof(); DataSet->Next()) {
        if (f->IsNull())
            continue;
        DataSet->Edit();
        f->SetAsString(DecodificarCobertura(f->AsString()));
        DataSet->Post();
    }
    // An empty list has no row to return to.
    if (DataSet->BookmarkValid(posicao))
        DataSet->GotoBookmark(posicao);
    else
        DataSet->First();
    DataSet->SetReadOnly(somenteLeitura);
}

namespace {
TParticipante::TProvedorSQLContaContabil& ProvedorContaContabil() {
    static TParticipante::TProvedorSQLContaContabil provedor;
    return provedor;
}
}  // namespace

void TParticipante::RegistrarProvedorContaContabil(TProvedorSQLContaContabil Provedor) {
    ProvedorContaContabil() = std::move(Provedor);
}

void TParticipante::ListarContaContabil(const QString& Contribuinte, const QString& Participante,
                                        TClientDataSet* DataSet, TConexaoServidor* Conexao) {
    if (DataSet == nullptr)
        return;
    DataSet->Close();
    const auto& provedor = ProvedorContaContabil();
    if (!provedor || Conexao == nullptr)
        return;
    const QString sql = provedor(Contribuinte, Participante);
    if (!sql.trimmed().isEmpty())
        Conexao->AbrirSQL(sql, *DataSet);
}

void TParticipante::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    const auto texto = [DataSet](const char* nome) {
        const TField* f = DataSet->FindField(QString::fromLatin1(nome));
        return f != nullptr ? f->AsString() : QString();
    };
    const auto inteiro = [DataSet](const char* nome) {
        const TField* f = DataSet->FindField(QString::fromLatin1(nome));
        return f != nullptr ? f->AsInteger() : qint64(0);
    };
    cod_fcontribuinte = texto("COD_FCONTRIBUINTE");
    cod_fparticipante = texto("COD_FPARTICIPANTE");
    nom_participante = texto("NOM_PARTICIPANTE");
    cod_fpais = inteiro("COD_FPAIS");
    num_ie_participante = texto("NUM_IE_PARTICIPANTE");
    cod_fmunicipio = inteiro("COD_FMUNICIPIO");
    num_suframa_participante = texto("NUM_SUFRAMA_PARTICIPANTE");
    end_logr_participante = texto("END_LOGR_PARTICIPANTE");
    end_num_participante = texto("END_NUM_PARTICIPANTE");
    end_compl_participante = texto("END_COMPL_PARTICIPANTE");
    end_bairro_participante = texto("END_BAIRRO_PARTICIPANTE");
    Fflg_status_reg = inteiro("FLG_STATUS_REG");
    cod_fsistema = texto("COD_FSISTEMA");
    cod_cnae = texto("COD_CNAE");
    flg_tipo_participante = QStringLiteral("P");
    if (FFlgIntegracao)
        return;
    flg_tipo_participante = texto("FLG_TIPO_PARTICIPANTE");
    cod_susep = texto("COD_SUSEP");
    des_telefone = texto("DES_TELEFONE");
    des_cobertura = DecodificarCobertura(texto("DES_COBERTURA"));
    des_cep = texto("DES_CEP");
    des_email = texto("DES_EMAIL");
    des_celular = texto("DES_CELULAR");
}

void TParticipante::Ler() {
    TClasseNegocio::Ler();
    TClientDataSet* lido = DataSetLido();
    TField* f = lido != nullptr && lido->Active() ? lido->FindField(QStringLiteral("DES_COBERTURA"))
                                                  : nullptr;
    if (f == nullptr || lido->IsEmpty())
        return;
    des_cobertura = DecodificarCobertura(f->AsString());
    lido->Edit();
    f->SetAsString(des_cobertura);
    lido->Post();
}

void TParticipante::EfetuarPreValidacao() {
    // Each refusal names the column it is about: the window puts the keyboard there.
    const auto falhar = [this](const QString& Mensagem, const char* Coluna) {
        Setlog_msg(Mensagem);
        throw ECampoRecusado(Mensagem, QString::fromLatin1(Coluna));
    };
    TClasseNegocio::EfetuarPreValidacao();
    QString codigo = cod_fparticipante.trimmed();
    if (codigo.isEmpty())
        falhar(QStringLiteral("O CNPJ/CPF do participante é obrigatório!"), "COD_FPARTICIPANTE");
    if (cod_fpais == kBrasil) {
        // The digit checks raise on anything but digits: such a code is simply invalid.
        if (codigo.length() == 11) {
            if (!SoDigitos(codigo) || !FuncoesBasicas::ValidarCPF(codigo))
                falhar(QStringLiteral("CPF do participante inválido!"), "COD_FPARTICIPANTE");
        } else if (codigo.length() == 14) {
            if (ID_Estrangeiro != QLatin1String("S") &&
                (!SoDigitos(codigo) || !FuncoesBasicas::ValidarCNPJ(codigo)))
                falhar(QStringLiteral("CNPJ do participante inválido!"), "COD_FPARTICIPANTE");
        } else {
            falhar(QStringLiteral("CNPJ/CPF do participante inválido!"), "COD_FPARTICIPANTE");
        }
        if (cod_fmunicipio == 0)
            falhar(QStringLiteral("O código do município é de preenchimento obrigatório!"),
                   "COD_FMUNICIPIO");
    } else {
        codigo = FuncoesBasicas::PreencheCaractere(codigo, QLatin1Char('E'), QLatin1Char('0'), 14);
        cod_fparticipante = codigo;
    }
    if (nom_participante.trimmed().isEmpty())
        falhar(QStringLiteral("O nome do participante é obrigatório!"), "NOM_PARTICIPANTE");
    const QString suframa = num_suframa_participante.trimmed();
    if (!suframa.isEmpty() && (!SoDigitos(suframa) || !FuncoesBasicas::ValidarSUFRAMA(suframa)))
        falhar(QStringLiteral("Inscrição suframa inválida!"), "NUM_SUFRAMA_PARTICIPANTE");
    if (cod_fpais <= 0)
        falhar(QStringLiteral("O País é obrigatório!"), "COD_FPAIS");
    if (codigo.length() == 14 && !TemLetras(num_ie_participante)) {
        num_ie_participante = Digitos(num_ie_participante);
        if (!num_ie_participante.isEmpty() &&
            !FuncoesBasicas::ValidaInscricaoEstadual(num_ie_participante,
                                                     QString::number(cod_fmunicipio).left(2)))
            falhar(QStringLiteral("Inscrição Estadual Inválida para o estado Informado!"),
                   "NUM_IE_PARTICIPANTE");
    }
    // A registration that is written as a number must be one.
    if (!IESemNumero(num_ie_participante) && !SoDigitos(num_ie_participante.trimmed()))
        falhar(QStringLiteral("O valor \"%1\" do campo NUM_IE_PARTICIPANTE não é um número "
                              "válido!")
                   .arg(num_ie_participante.trimmed()),
               "NUM_IE_PARTICIPANTE");
}

void TParticipante::ManipularDadoAntesOperacao(TRecAtributo& RecAtt) {
    TClasseNegocio::ManipularDadoAntesOperacao(RecAtt);
    if (RecAtt.Tipoperacao != toInclusao && RecAtt.Tipoperacao != toAlteracao)
        return;
    const QString n = RecAtt.NomeCampo.toUpper();
    if (n == QLatin1String("DES_COBERTURA")) {
        RecAtt.ValorAtual = FuncoesBasicas::Base64EncodeWin1252(des_cobertura);
    } else if (n == QLatin1String("NUM_IE_PARTICIPANTE")) {
        const QString ie = num_ie_participante.trimmed();
        // All zeros reads as zero: no registration.
        if (!IESemNumero(ie) && SoDigitos(ie) && Digitos(ie).count(QLatin1Char('0')) == ie.size())
            RecAtt.ValorAtual = QString();
    } else if (n == QLatin1String("COD_FPARTICIPANTE")) {
        const QString codigo = RecAtt.ValorAtual.toString();
        if (codigo.length() > 14)
            RecAtt.ValorAtual = codigo.right(14);
    }
}

QString TParticipante::MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) {
    if (DataSet == nullptr)
        return QString();
    const auto campo = [DataSet](const char* nome) {
        return TConexaoServidor::Texto(DataSet->FieldByName(QString::fromLatin1(nome))->AsString());
    };
    const auto numero = [DataSet](const char* nome) {
        return NumeroOuNulo(DataSet->FieldByName(QString::fromLatin1(nome))->AsString());
    };
    return QStringLiteral(
               "insert into tab_fparticipante (cod_fcontribuinte, cod_fparticipante, "
               "nom_participante, cod_fpais, num_ie_participante, cod_fmunicipio, "
               "num_suframa_participante, end_logr_participante, end_num_participante, "
               "end_compl_participante, end_bairro_participante, flg_status_reg, cod_fsistema, "
               "flg_tipo_participante, cod_cnae, cnpj_licenca) values (") +
           QStringList{campo("COD_FCONTRIBUINTE"),
                       campo("COD_FPARTICIPANTE"),
                       campo("NOM_PARTICIPANTE"),
                       campo("COD_FPAIS"),
                       campo("NUM_IE_PARTICIPANTE"),
                       numero("COD_FMUNICIPIO"),
                       campo("NUM_SUFRAMA_PARTICIPANTE"),
                       campo("END_LOGR_PARTICIPANTE"),
                       campo("END_NUM_PARTICIPANTE"),
                       campo("END_COMPL_PARTICIPANTE"),
                       campo("END_BAIRRO_PARTICIPANTE"),
                       numero("FLG_STATUS_REG"),
                       campo("COD_FSISTEMA"),
                       QStringLiteral("'P'"),
                       campo("COD_CNAE"),
                       TConexaoServidor::Texto(cnpj_licenca())}
               .join(QStringLiteral(", ")) +
           QLatin1Char(')');
}

QString TParticipante::SQLListaCadastro() {
    // The municipality is an outer join: a participant without one is still listed.
    return QStringLiteral(
               "select p.cod_fcontribuinte, ct.nom_contribuinte, p.cod_fparticipante, "
               "p.nom_participante, p.cod_fpais, ps.des_pais, p.num_ie_participante, "
               "p.cod_fmunicipio, m.des_municipio, p.num_suframa_participante, "
               "p.end_logr_participante, p.end_num_participante, p.end_compl_participante, "
               "p.end_bairro_participante, p.flg_status_reg, p.cod_fsistema, "
               "p.flg_tipo_participante, case p.flg_tipo_participante "
               "when 'A' then 'Assistência Técnica' when 'C' then 'Corretor' "
               "when 'F' then 'Fornecedor' when 'P' then 'Participante' "
               "when 'R' then 'Responsável' when 'S' then 'Seguradora' else null end as "
               "des_tipo_participante, p.cod_susep, p.des_telefone, p.des_cobertura, p.des_cep, "
               "p.des_email, p.des_celular, p.cod_cnae, cn.des_descricao "
               "from tab_fparticipante p "
               "join tab_fcontribuinte ct on ct.cod_fcontribuinte = p.cod_fcontribuinte "
               "join tab_fpais ps on ps.cod_fpais = p.cod_fpais "
               "left join tab_fmunicipio m on m.cod_fmunicipio = p.cod_fmunicipio "
               "left join tab_cnae cn on cn.cod_cnae = p.cod_cnae "
               "where p.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(cod_fcontribuinte) + QStringLiteral(" and p.cnpj_licenca = ") +
           TConexaoServidor::Texto(cnpj_licenca());
}

QString TParticipante::RetornarDescCampo(const QString& NomeCampo) {
    static const QHash<QString, QString> descricoes = {
        {QStringLiteral("COD_FCONTRIBUINTE"), QStringLiteral("Contribuinte")},
        {QStringLiteral("COD_FPARTICIPANTE"), QStringLiteral("Participante")},
        {QStringLiteral("NOM_PARTICIPANTE"), QStringLiteral("Nome")},
        {QStringLiteral("COD_FPAIS"), QStringLiteral("Pais")},
        {QStringLiteral("NUM_IE_PARTICIPANTE"), QStringLiteral("IE/RG")},
        {QStringLiteral("COD_FMUNICIPIO"), QStringLiteral("Município")},
        {QStringLiteral("NUM_SUFRAMA_PARTICIPANTE"), QStringLiteral("SUFRAMA")},
        {QStringLiteral("END_LOGR_PARTICIPANTE"), QStringLiteral("Logradouro")},
        {QStringLiteral("END_NUM_PARTICIPANTE"), QStringLiteral("Nro")},
        {QStringLiteral("END_COMPL_PARTICIPANTE"), QStringLiteral("Complemento")},
        {QStringLiteral("END_BAIRRO_PARTICIPANTE"), QStringLiteral("Bairro")},
        {QStringLiteral("FLG_STATUS_REG"), QStringLiteral("Status")},
        {QStringLiteral("COD_FSISTEMA"), QStringLiteral("Origem")},
        {QStringLiteral("DES_PAIS"), QStringLiteral("Nome País")},
        {QStringLiteral("DES_MUNICIPIO"), QStringLiteral("Nome Município")},
        {QStringLiteral("FLG_TIPO_PARTICIPANTE"), QStringLiteral("Tipo")},
        {QStringLiteral("COD_SUSEP"), QStringLiteral("SUSEP")},
        {QStringLiteral("DES_TELEFONE"), QStringLiteral("Telefone")},
    };
    const auto i = descricoes.constFind(NomeCampo.toUpper());
    return i != descricoes.constEnd() ? *i : TClasseNegocio::RetornarDescCampo(NomeCampo);
}

QString TParticipante::PegarSequencialExterior(const QString& CodContribuinte,
                                               const QString& NomeParticipante) {
    const QString contribuinte = TConexaoServidor::Texto(CodContribuinte);
    const QString exterior = QString::number(kExterior);
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select p.cod_fparticipante from tab_fparticipante p where "
                       "p.cod_fcontribuinte = ") +
            contribuinte + QStringLiteral(" and upper(p.nom_participante) = upper(") +
            TConexaoServidor::Texto(NomeParticipante) +
            QStringLiteral(") and p.cod_fmunicipio = ") + exterior +
            QStringLiteral(" order by p.cod_fparticipante desc limit 1"),
        ds);
    if (ds.Active() && !ds.IsEmpty()) {
        ds.First();
        const QString codigo = ds.Fields(0)->AsString().trimmed();
        // A code is read as a number only when it is all digits.
        if (SoDigitos(codigo) && codigo.length() <= 18 && codigo.toLongLong() > 0)
            return Zeros14(codigo.toLongLong());
    }
    FConexaoServidor->AbrirSQL(
        QStringLiteral("select max(s.n) from (select case when trim(p.cod_fparticipante) ~ "
                       "'^[0-9]{1,18}$' then cast(trim(p.cod_fparticipante) as numeric) end as n "
                       "from tab_fparticipante p where p.cod_fcontribuinte = ") +
            contribuinte + QStringLiteral(" and p.cod_fmunicipio = ") + exterior +
            QStringLiteral(") s where s.n <= 9999999999"),
        ds);
    qint64 proximo = 1;
    if (ds.Active() && !ds.IsEmpty()) {
        ds.First();
        if (!ds.Fields(0)->IsNull())
            proximo = ds.Fields(0)->AsInteger() + 1;
    }
    return Zeros14(proximo > 0 ? proximo : 1);
}

QString TParticipante::SQLComboParticipante(const QString& Valor, const QString& CodContribuinte) {
    return SQLPesquisa(ConsultaParticipante(), Valor, DoContribuinte(CodContribuinte));
}

QString TParticipante::SQLComboParticipante(const QString& Contribuinte) {
    return SQLCodigo(ConsultaParticipante(), DoContribuinte(Contribuinte));
}

QString TParticipante::SQLComboParticipante(const QString& Valor, const QString& CodContribuinte,
                                            const QString& Tipo) {
    return SQLPesquisa(ConsultaParticipante(), Valor,
                       DoContribuinte(CodContribuinte) + QStringLiteral(" and ") +
                           CodigoIgualTexto(QStringLiteral("p.flg_tipo_participante"), Tipo));
}

QString TParticipante::SQLComboParticipanteChave(const QString& Valor,
                                                 const QString& CodContribuinte) {
    return SQLCodigo(ConsultaParticipante(false),
                     DoContribuinte(CodContribuinte) + QStringLiteral(" and ") +
                         CodigoIgualTexto(QStringLiteral("p.cod_fparticipante"), Valor));
}

QString TParticipante::ParticionarValor(const QString& Valor) {
    if (Valor.trimmed().isEmpty())
        return Valor.trimmed();
    const QString inicio = Valor.left(7).trimmed();
    const QString numero = SoDigitos(inicio) ? QString::number(inicio.toLongLong()) : inicio;
    return numero + Valor.mid(7, 7);
}
