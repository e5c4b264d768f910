// Statement composition of the persistence base: structure loading, the column walk and the
// literal of each column kind.
#include <QMetaProperty>
#include <cmath>

#include "U_CaracteresControle.h"
#include "U_ClasseNegocio.h"
#include "U_ConexaoServidor.h"
#include "U_DialetoSQL.h"
#include "U_ErroServidor.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"

namespace {

const QString kAtencaoProgramador =
    QStringLiteral("Atenção Programador: Verificar declaração de campo na classe: ");

// Whether a ";"-separated list of column names holds the name (without regard to case).
bool ListaContem(const QString& lista, const QString& nome) {
    if (lista.isEmpty())
        return false;
    const auto partes = QStringView(lista).split(QLatin1Char(';'));
    for (const QStringView& p : partes)
        if (p.trimmed().compare(nome, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool EhInteiro(int id) {
    switch (id) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

bool EhMoeda(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Currency>();
}

// The value as text, the way the statements decide whether a value is empty.
bool ValorVazio(const QVariant& v) {
    if (!v.isValid())
        return true;
    if (v.typeId() == QMetaType::QString)
        return v.toString().isEmpty();
    if (v.typeId() == QMetaType::QByteArray)
        return v.toByteArray().isEmpty();
    return false;
}

QString Texto(const QVariant& v) {
    if (EhMoeda(v))
        return v.value<Currency>().ToString();
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

QString TextoQuotado(const QString& t) {
    return TConexaoServidor::TratarValorNulo(t, true, false);
}

// A text the server cannot store: the write is refused, never made without the column.
class ETextoNaoGravavel : public EVorstalError {
  public:
    using EVorstalError::EVorstalError;
};

// The text of a column, refused naming the column when it holds a null character.
QString TextoCampo(const QString& coluna, const QVariant& v) {
    const QString t = Texto(v);
    if (const qsizetype i = CaracteresControle::PrimeiroNulo(t); i >= 0)
        throw ETextoNaoGravavel(CaracteresControle::MensagemCampo(coluna, t[i]));
    return TextoQuotado(t);
}

[[noreturn]] void ValorInvalido(const QString& coluna, const QVariant& v) {
    throw EVorstalError(QStringLiteral("[TClasseNegocio] Valor inválido para o campo ") + coluna +
                        QStringLiteral(": ") + Texto(v));
}

// Number literal with "." whatever the locale, at the column's scale: up to four decimals
// through the currency type (the server rounds it further to the column), more decimals
// (quantities, unit values) exactly as many as the column keeps.
QString NumeroSQL(const QString& coluna, const QVariant& v, int escala) {
    Currency c;
    if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QStringLiteral("null");
    if (EhMoeda(v))
        c = v.value<Currency>();
    else if (EhInteiro(v.typeId()))
        return QString::number(v.toLongLong());
    else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            ValorInvalido(coluna, v);
        if (escala > 4)
            return TDialetoSQL::DecimaisToSQL(d, escala);
        c = Currency::FromDouble(d);
    } else if (escala > 4) {
        const QString t = TDialetoSQL::TextoDecimalToSQL(Texto(v).trimmed(), escala);
        if (t.isEmpty())
            ValorInvalido(coluna, v);
        return t;
    } else
        c = Currency::FromString(Texto(v).trimmed());
    return c.ToString().replace(QLatin1Char(','), QLatin1Char('.'));
}

// The value of a column's property: as the persistence base reads it (`Lida`; a number property
// as the currency type, four decimals), but for a column that keeps more decimals, the number
// the object holds.
QVariant ValorDaColuna(const QObject& objeto, const TColunaEstrutura& c, const QVariant& Lida) {
    if (c.Escala > 4 && c.Propriedade.Tipo == TTipoPropriedade::Flutuante)
        return objeto.metaObject()->property(c.Propriedade.Indice).read(&objeto);
    return Lida;
}

qint64 InteiroDe(const QString& coluna, const QVariant& v) {
    if (EhInteiro(v.typeId()))
        return v.toLongLong();
    if (EhMoeda(v))
        return qint64(std::llround(v.value<Currency>().ToDouble()));
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return qint64(std::llround(v.toDouble()));
    bool ok = false;
    const qint64 n = Texto(v).trimmed().toLongLong(&ok);
    if (!ok)
        ValorInvalido(coluna, v);
    return n;
}

QDateTime DataHoraDe(const QString& coluna, const QVariant& v) {
    if (!v.isValid())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? v.toDate().startOfDay() : QDateTime();
    if (v.metaType() == QMetaType::fromType<TDateTime>())
        return v.value<TDateTime>().ToQDateTime();
    if (EhMoeda(v) || v.typeId() == QMetaType::Double || EhInteiro(v.typeId())) {
        const double dias = EhMoeda(v) ? v.value<Currency>().ToDouble() : v.toDouble();
        return dias == 0.0 ? QDateTime() : TDateTime(dias).ToQDateTime();
    }
    const QString s = Texto(v).trimmed();
    if (s.isEmpty())
        return QDateTime();
    for (const char* f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        const QDateTime d = QDateTime::fromString(s, QString::fromLatin1(f));
        if (d.isValid())
            return d;
    }
    ValorInvalido(coluna, v);
}

QString Base64(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().toBase64());
    return QString::fromLatin1(Texto(v).toUtf8().toBase64());
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Structure

void TClasseNegocio::LiberarEstrutura() {
    FEstrutura = TEstruturaTabela();
    delete FDataSetEstruturaTabela;
    FDataSetEstruturaTabela = nullptr;
    delete FDataSetPK;
    FDataSetPK = nullptr;
}

void TClasseNegocio::CarregarEstruturaTabela() {
    const QString nome = PegarNomeTabelaSQLLOG();
    if (FEstrutura.Carregada() && FEstrutura.Tabela.compare(nome, Qt::CaseInsensitive) == 0)
        return;
    FEstrutura = TEstruturaTabela();
    if (!FDataSetEstruturaTabela)
        FDataSetEstruturaTabela = new TClientDataSet(this);
    if (!FDataSetPK)
        FDataSetPK = new TClientDataSet(this);
    FConexaoServidor->AbrirSQLDicionario(
        FConexaoServidor->SQLRetornarEstruturaTabela(nome, FConexaoServidor->GetOwnerDB()),
        *FDataSetEstruturaTabela);
    FConexaoServidor->AbrirSQLDicionario(FConexaoServidor->SQLRetornarCamposPK(nome), *FDataSetPK);

    TEstruturaTabela e;
    for (FDataSetPK->First(); !FDataSetPK->Eof(); FDataSetPK->Next())
        e.ChavePK << FDataSetPK->FieldByName(QStringLiteral("COLUNA"))->AsString().toUpper();
    FDataSetPK->First();

    const TMapaPropriedades& mapa = TMapaPropriedades::DaClasse(metaObject());
    TField* fColuna = FDataSetEstruturaTabela->FieldByName(QStringLiteral("COLUNA"));
    TField* fTipo = FDataSetEstruturaTabela->FieldByName(QStringLiteral("TIPO"));
    TField* fEscala = FDataSetEstruturaTabela->FindField(QStringLiteral("PRECISAO"));
    for (FDataSetEstruturaTabela->First(); !FDataSetEstruturaTabela->Eof();
         FDataSetEstruturaTabela->Next()) {
        TColunaEstrutura c;
        c.Nome = fColuna->AsString().toUpper();
        c.Tipo = fTipo->AsString().trimmed().toUpper();
        try {
            c.TipoAtributo = StringToTipoAtributo(c.Tipo);
            c.TipoValido = true;
        } catch (const EVorstalError&) {
            c.TipoValido = false;
        }
        if (const TPropriedadeMapeada* p = mapa.Procurar(c.Nome)) {
            c.TemPropriedade = true;
            c.Propriedade = *p;
        }
        c.Chave = e.EhChave(c.Nome);
        if (fEscala != nullptr && !fEscala->IsNull())
            c.Escala = int(fEscala->AsInteger());
        e.Colunas.push_back(c);
    }
    FDataSetEstruturaTabela->First();
    e.Tabela = nome;
    FEstrutura = std::move(e);
}

QString TClasseNegocio::PegarNomeTabelaSQLLOG() const {
    const QString tabela = PegarNomeTabelaSQL();
    if (FIsLogIntegracao)
        return QStringLiteral("TLG_") + tabela.mid(4);
    return tabela;
}

QString TClasseNegocio::RetornaListaCamposPK() {
    CarregarEstruturaTabela();
    QString r;
    for (const QString& c : FEstrutura.ChavePK)
        r += c + QLatin1Char(';');
    if (FIsLogIntegracao)
        r += QStringLiteral("IDLOG;");
    return r;
}

bool TClasseNegocio::CampoEhBlob(const QString& NomeCampo) {
    return ListaContem(FCamposBlob, NomeCampo);
}

void TClasseNegocio::ManipularDadoAntesOperacao(TRecAtributo& /*RecAtt*/) {}

void TClasseNegocio::CarregarDataSetVazio(TClientDataSet* DataSet) {
    FConexaoServidor->AbrirSQL(SQLDataSetVazio(), *DataSet);
}

// ---------------------------------------------------------------------------------------------
// Key condition and assignments

void TClasseNegocio::AnexarChaveOuAtribuicao(const TRecAtributo& Rec, TModoSQL Modo,
                                             QString& Condicao, QString& Atribuicoes) {
    if (Rec.DesconsiderarCampo)
        return;
    if (Rec.ValorAnterior.isValid() && Rec.ValorAnterior == Rec.ValorAtual)
        return;
    const QString& n = Rec.NomeCampo;
    const QVariant& v = Rec.ValorAtual;
    if (Rec.ChavePrimaria) {
        QString piece;
        switch (Rec.TipoAtributo) {
            case taString:
                piece = n + QLatin1Char('=') + TextoCampo(n, v);
                break;
            case taFloat:
                piece = n + QLatin1Char('=') + NumeroSQL(n, v, Rec.Escala);
                break;
            case taInteger:
                piece = n + QLatin1Char('=') + QString::number(InteiroDe(n, v));
                break;
            case taDate:
                piece = n + QLatin1Char('=') + FConexaoServidor->DataToSQL(DataHoraDe(n, v).date());
                break;
            case taDateTime:
                piece = n + QLatin1Char('=') + FConexaoServidor->DataHoraToSQL(DataHoraDe(n, v));
                break;
            case taMemo:
                throw EVorstalError(QStringLiteral(
                    "[TClasseNegocio] Campo do Tipo MEMO não pode ser utilizado como chave de "
                    "pesquisa."));
            case taImage:
                throw EVorstalError(QStringLiteral(
                    "[TClasseNegocio] Campo do Tipo IMAGE não pode ser utilizado como chave de "
                    "pesquisa."));
        }
        if (!Condicao.isEmpty())
            Condicao += QStringLiteral(" AND ");
        Condicao += piece;
        return;
    }
    if (Modo != TModoSQL::Alteracao)
        return;  // only the update uses the assignment list
    QString piece;
    switch (Rec.TipoAtributo) {
        case taString:
            piece = n + QLatin1Char('=') + TextoCampo(n, v);
            break;
        case taFloat:
            piece = n + QLatin1Char('=') + NumeroSQL(n, v, Rec.Escala);
            break;
        case taInteger: {
            const qint64 i = InteiroDe(n, v);
            if (i == 0 && ListaContem(FCamposSetNULL, n))
                piece = n + QStringLiteral("= null");
            else
                piece = n + QLatin1Char('=') + QString::number(i);
            break;
        }
        case taDate:
            piece = n + QLatin1Char('=') + FConexaoServidor->DataToSQL(DataHoraDe(n, v).date());
            break;
        case taDateTime:
            piece = n + QLatin1Char('=') + FConexaoServidor->DataHoraToSQL(DataHoraDe(n, v));
            break;
        case taMemo:
            // A large text is rewritten only when it is written in pieces afterwards; any other
            // is left as it is stored.
            if (!CampoEhBlob(n))
                return;
            piece = n + QStringLiteral("= null");
            break;
        case taImage:
            piece = n + QStringLiteral("= ") + TextoQuotado(Base64(v));
            break;
    }
    if (!Atribuicoes.isEmpty())
        Atribuicoes += QStringLiteral(", ");
    Atribuicoes += piece;
}

QString TClasseNegocio::MontarChaveEAtribuicoes(TModoSQL Modo, QString& Condicao,
                                                QString& Atribuicoes) {
    Condicao.clear();
    Atribuicoes.clear();
    for (const TColunaEstrutura& c : FEstrutura.Colunas) {
        if (!c.TemPropriedade && Modo != TModoSQL::Ler)
            continue;
        if (!c.TemPropriedade && !c.Chave)
            continue;  // a read without property contributes nothing but to the key
        try {
            TRecAtributo rec;
            rec.NomeCampo = c.Nome;
            if (!c.TipoValido)
                StringToTipoAtributo(c.Tipo);  // raises the invalid-type error
            rec.TipoAtributo = c.TipoAtributo;
            rec.Escala = c.Escala;
            rec.Tipoperacao = FTipoOperacao;
            rec.ValorAtual = c.TemPropriedade
                                 ? ValorDaColuna(*this, c, LerPropriedade(c.Propriedade))
                                 : QVariant();
            if (Modo == TModoSQL::Exclusao && c.TipoAtributo == taInteger) {
                bool ok = false;
                qint64 n = 0;
                if (EhInteiro(rec.ValorAtual.typeId()))
                    n = rec.ValorAtual.toLongLong();
                else {
                    n = Texto(rec.ValorAtual).trimmed().toLongLong(&ok);
                    if (!ok)
                        n = 0;
                }
                rec.ValorAtual = QVariant(n);
            }
            ManipularDadoAntesOperacao(rec);
            rec.ChavePrimaria = c.Chave;
            if (!c.TemPropriedade && rec.ValorAtual == QVariant())
                continue;  // a key column without property, left as it was by the hook
            AnexarChaveOuAtribuicao(rec, Modo, Condicao, Atribuicoes);
        } catch (const EVorstalException& e) {
            GravarLog(tlErro, kAtencaoProgramador + e.Message, true);
            throw;
        }
    }
    return Condicao;
}

// ---------------------------------------------------------------------------------------------
// Statements

QString TClasseNegocio::SQLLer() {
    CarregarEstruturaTabela();
    QString condicao, atribuicoes;
    MontarChaveEAtribuicoes(TModoSQL::Ler, condicao, atribuicoes);
    return QStringLiteral("select * from ") + PegarNomeTabelaSQL() + QStringLiteral(" where ") +
           condicao;
}

namespace {
QString TextoEstruturaAusente(const QString& tabela) {
    return QStringLiteral("Não foi encontrada a estrutura da entidade ( ") + tabela +
           QStringLiteral(" ) na base de dados");
}
}  // namespace

QString TClasseNegocio::MontarSQLAlteracao() {
    if (FEstrutura.Colunas.empty())
        throw EVorstalDBAlert(TextoEstruturaAusente(PegarNomeTabelaSQL()));
    QString condicao, atribuicoes;
    MontarChaveEAtribuicoes(TModoSQL::Alteracao, condicao, atribuicoes);
    if (atribuicoes.isEmpty())
        return QString();
    return QStringLiteral("update ") + PegarNomeTabelaSQLLOG() + QStringLiteral(" set ") +
           atribuicoes + QStringLiteral(" where ") + condicao;
}

QString TClasseNegocio::MontarSQLExcluir() {
    if (FEstrutura.Colunas.empty())
        throw EVorstalDBAlert(TextoEstruturaAusente(PegarNomeTabelaSQL()));
    QString condicao, atribuicoes;
    MontarChaveEAtribuicoes(TModoSQL::Exclusao, condicao, atribuicoes);
    return QStringLiteral("delete from ") + PegarNomeTabelaSQLLOG() + QStringLiteral(" where ") +
           condicao;
}

QString TClasseNegocio::MontarSQLExcluirPorChave() {
    return MontarSQLExcluir();
}

bool TClasseNegocio::AnexarInclusao(const TRecAtributo& Rec, QString& Colunas, QString& Valores) {
    if (Rec.DesconsiderarCampo || ValorVazio(Rec.ValorAtual))
        return false;
    const QString& n = Rec.NomeCampo;
    const QVariant& v = Rec.ValorAtual;
    QString valor;
    switch (Rec.TipoAtributo) {
        case taString:
            valor = TextoCampo(n, v);
            break;
        case taFloat:
            valor = NumeroSQL(n, v, Rec.Escala);
            break;
        case taInteger: {
            const qint64 i = InteiroDe(n, v);
            valor = (i == 0 && ListaContem(FCamposSetNULL, n)) ? QStringLiteral("null")
                                                               : QString::number(i);
            break;
        }
        case taDate:
            valor = FConexaoServidor->DataToSQL(DataHoraDe(n, v).date());
            break;
        case taDateTime:
            valor = FConexaoServidor->DataHoraToSQL(DataHoraDe(n, v));
            break;
        case taMemo:
            // Columns listed in CamposBlob get their text afterwards, in pieces.
            valor = CampoEhBlob(n) ? QStringLiteral("null") : TextoCampo(n, v);
            break;
        case taImage:
            valor = TextoQuotado(Base64(v));
            break;
    }
    if (!Colunas.isEmpty()) {
        Colunas += QLatin1Char(',');
        Valores += QLatin1Char(',');
    }
    Colunas += n;
    Valores += valor;
    return true;
}

QString TClasseNegocio::MontarSQLInclusao() {
    if (FEstrutura.Colunas.empty())
        throw EVorstalAlert(TextoEstruturaAusente(PegarNomeTabelaSQL()));
    QString colunas, valores;
    for (const TColunaEstrutura& c : FEstrutura.Colunas) {
        if (!c.TemPropriedade)
            continue;
        try {
            TRecAtributo rec;
            rec.NomeCampo = c.Nome;
            if (!c.TipoValido)
                StringToTipoAtributo(c.Tipo);
            rec.TipoAtributo = c.TipoAtributo;
            rec.Escala = c.Escala;
            rec.Tipoperacao = FTipoOperacao;
            rec.ValorAtual = ValorDaColuna(*this, c, LerPropriedade(c.Propriedade));
            rec.DesconsiderarCampo = c.TipoAtributo == taString && ValorVazio(rec.ValorAtual);
            ManipularDadoAntesOperacao(rec);
            AnexarInclusao(rec, colunas, valores);
        } catch (const ETextoNaoGravavel&) {
            throw;
        } catch (const std::exception& e) {
            // The column is left out (imports rely on it), but the programmer is told.
            const QString msg = MensagemExcecao(e);
            GravarLog(tlErro,
                      kAtencaoProgramador + QString::fromLatin1(metaObject()->className()) +
                          QStringLiteral(" - campo ") + c.Nome +
                          QStringLiteral(" deixado fora da inclusão: ") + msg,
                      true);
        }
    }
    return QStringLiteral("insert into ") + PegarNomeTabelaSQLLOG() + QStringLiteral(" ( ") +
           colunas + QStringLiteral(") values (") + valores + QStringLiteral(")");
}

QString TClasseNegocio::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

QString TClasseNegocio::SQLListaCadastro() {
    return QStringLiteral("select * from ") + PegarNomeTabelaSQL();
}

QString TClasseNegocio::SQLPesquisaPadrao() {
    return SQLListaCadastro();
}

QString TClasseNegocio::DataSetToSQLListaCadastro() {
    return SQLListaCadastro();
}

QString TClasseNegocio::SQLDataSetVazio() {
    return QStringLiteral("select * from ") + PegarNomeTabelaSQL() + QStringLiteral(" where 0=1 ");
}

QString TClasseNegocio::MontarSQLDataSet() {
    return SQLDataSetVazio();
}
