#include "U_ArvoreXml.h"

#include <QXmlStreamReader>

#include "U_LeitorXml.h"

namespace {

[[noreturn]] void Recusar(const QXmlStreamReader& Leitor, const QString& Motivo) {
    throw EConversaoXml(QStringLiteral("%1 (linha %2, coluna %3)")
                            .arg(Motivo)
                            .arg(Leitor.lineNumber())
                            .arg(Leitor.columnNumber()));
}

}  // namespace

void TArvoreXml::Limpar() {
    FFonte.clear();
    FReserva.clear();
    FElementos.clear();
    FAtributos.clear();
}

qsizetype TArvoreXml::Guardar(QStringView Trecho) {
    const qsizetype onde = FReserva.size();
    FReserva.append(Trecho);
    return onde;
}

void TArvoreXml::Ler(const QString& Texto) {
    Limpar();
    // Blanks and a byte order mark before the document are no content, as for the examination.
    qsizetype inicio = 0;
    while (inicio < Texto.size() &&
           (Texto.at(inicio).isSpace() || Texto.at(inicio) == QChar(0xFEFF)))
        ++inicio;
    FFonte = inicio > 0 ? Texto.mid(inicio) : Texto;
    FReserva.reserve(FFonte.size() / 2);
    FElementos.reserve(size_t(FFonte.size() / 24));
    QXmlStreamReader leitor(FFonte);
    int atual = -1;
    try {
        while (!leitor.atEnd()) {
            const QXmlStreamReader::TokenType token = leitor.readNext();
            switch (token) {
                case QXmlStreamReader::DTD:
                    Recusar(leitor, QStringLiteral("Declaração DOCTYPE não é aceita"));
                case QXmlStreamReader::EntityReference:
                    Recusar(leitor, QStringLiteral("Referência a entidade não é aceita: &%1;")
                                        .arg(leitor.name().toString()));
                case QXmlStreamReader::StartElement: {
                    TElemento e;
                    e.Pai = atual;
                    // The opening tag ends here; no "<" stands within it after its first.
                    e.Inicio = FFonte.lastIndexOf(
                        QLatin1Char('<'), std::max<qsizetype>(leitor.characterOffset() - 1, 0));
                    e.TamanhoNome = leitor.name().size();
                    e.Nome = Guardar(leitor.name());
                    e.PrimeiroAtributo = int(FAtributos.size());
                    for (const QXmlStreamAttribute& a : leitor.attributes()) {
                        TAtributo t;
                        t.TamanhoNome = a.name().size();
                        t.Nome = Guardar(a.name());
                        t.TamanhoValor = a.value().size();
                        t.Valor = Guardar(a.value());
                        FAtributos.push_back(t);
                    }
                    e.FimAtributos = int(FAtributos.size());
                    FElementos.push_back(e);
                    atual = int(FElementos.size()) - 1;
                    break;
                }
                case QXmlStreamReader::Characters: {
                    if (atual < 0)
                        break;
                    TElemento& e = FElementos[size_t(atual)];
                    const QStringView texto = leitor.text();
                    // Text split by a child or a comment is joined at the end of the reserve.
                    if (e.TamanhoTexto > 0 && e.Texto + e.TamanhoTexto != FReserva.size()) {
                        const QString anterior = FReserva.mid(e.Texto, e.TamanhoTexto);
                        e.Texto = Guardar(anterior);
                    } else if (e.TamanhoTexto == 0) {
                        e.Texto = FReserva.size();
                    }
                    FReserva.append(texto);
                    e.TamanhoTexto += texto.size();
                    break;
                }
                case QXmlStreamReader::EndElement: {
                    TElemento& e = FElementos[size_t(atual)];
                    e.Fim = int(FElementos.size());
                    e.Final = qsizetype(leitor.characterOffset());
                    atual = e.Pai;
                    break;
                }
                default:
                    break;
            }
        }
        if (leitor.hasError())
            Recusar(leitor, leitor.errorString());
        if (FElementos.empty())
            Recusar(leitor, QStringLiteral("Documento sem elemento raiz"));
    } catch (...) {
        Limpar();
        throw;
    }
}

QStringView TArvoreXml::Nome(int Elemento) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    return QStringView(FReserva).mid(e.Nome, e.TamanhoNome);
}

QStringView TArvoreXml::Texto(int Elemento) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    return QStringView(FReserva).mid(e.Texto, e.TamanhoTexto);
}

QStringView TArvoreXml::Atributo(int Elemento, QStringView NomeAtributo) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    const QStringView reserva(FReserva);
    for (int i = e.PrimeiroAtributo; i < e.FimAtributos; ++i) {
        const TAtributo& a = FAtributos[size_t(i)];
        if (reserva.mid(a.Nome, a.TamanhoNome) == NomeAtributo)
            return a.TamanhoValor == 0 ? QStringView(u"") : reserva.mid(a.Valor, a.TamanhoValor);
    }
    return {};
}

QStringView TArvoreXml::Fonte(int Elemento) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    const qsizetype inicio = std::clamp<qsizetype>(e.Inicio, 0, FFonte.size());
    const qsizetype fim = std::clamp(e.Final, inicio, FFonte.size());
    return QStringView(FFonte).mid(inicio, fim - inicio);
}

int TArvoreXml::Procurar(QStringView Nome, int De, int Ate, Qt::CaseSensitivity Caso) const {
    const QStringView reserva(FReserva);
    Ate = std::min(Ate, Quantidade());
    for (int i = std::max(De, 0); i < Ate; ++i) {
        const TElemento& e = FElementos[size_t(i)];
        if (e.TamanhoNome == Nome.size() &&
            reserva.mid(e.Nome, e.TamanhoNome).compare(Nome, Caso) == 0)
            return i;
    }
    return -1;
}
