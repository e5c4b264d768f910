#include "U_ArvoreXml.h"

#include <QXmlStreamReader>
#include <limits>
#include <unordered_map>

#include "U_FluxoXml.h"
#include "U_LeitorXml.h"

namespace {

[[noreturn]] void Recusar(const QXmlStreamReader& Leitor, const QString& Motivo) {
    throw EConversaoXml(QStringLiteral("%1 (linha %2, coluna %3)")
                            .arg(Motivo)
                            .arg(Leitor.lineNumber())
                            .arg(Leitor.columnNumber()));
}

bool SoBrancos(QStringView Texto) {
    for (const QChar c : Texto)
        if (c.unicode() > 32)
            return false;
    return true;
}

}  // namespace

QString TArvoreXml::MotivoProfundidade(QStringView Elemento) {
    return QStringLiteral(
               "Elemento <%1> aninhado em mais de %2 níveis: os leiautes dos documentos fiscais "
               "não chegam a tanto")
        .arg(Elemento)
        .arg(ProfundidadeMaxima);
}

void TArvoreXml::Limpar() {
    FFonte.clear();
    FReserva.clear();
    FElementos.clear();
    FAtributos.clear();
    FNomes.clear();
}

int TArvoreXml::Guardar(QStringView Trecho) {
    const int onde = int(FReserva.size());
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
    if (Texto.size() - inicio >= std::numeric_limits<int>::max())
        throw EConversaoXml(
            QStringLiteral("Texto de %1 caracteres: grande demais para um documento fiscal")
                .arg(Texto.size() - inicio));
    FFonte = inicio > 0 ? Texto.mid(inicio) : Texto;
    // Room for every element (each begins with "<") and for every name and text (none longer
    // than the text), taken once: only the part written is ever held by the system.
    FReserva.reserve(FFonte.size());
    FElementos.reserve(size_t(FFonte.count(QLatin1Char('<'))));
    TFluxoXml fluxo(FFonte);
    QXmlStreamReader& leitor = fluxo.Leitor();
    int atual = -1;
    // The character data of each open element, by depth, gathered piece by piece (a comment, a
    // processing instruction or a child splits it) and kept whole when the element closes: no
    // piece is copied again, whatever the number of pieces.
    std::vector<QString> textos;
    size_t profundidade = 0;
    // Where each name is kept, by its hash: a name is kept once, whatever the elements of it.
    std::unordered_multimap<size_t, int> nomes;
    // The elements open, innermost last.
    std::vector<int> abertos;
    try {
        while (!fluxo.atEnd()) {
            const QXmlStreamReader::TokenType token = fluxo.readNext();
            switch (token) {
                case QXmlStreamReader::DTD:
                    Recusar(leitor, QStringLiteral("Declaração DOCTYPE não é aceita"));
                case QXmlStreamReader::EntityReference:
                    Recusar(leitor, QStringLiteral("Referência a entidade não é aceita: &%1;")
                                        .arg(leitor.name().toString()));
                case QXmlStreamReader::StartElement: {
                    if (profundidade >= size_t(ProfundidadeMaxima))
                        Recusar(leitor, MotivoProfundidade(leitor.name()));
                    if (textos.size() <= profundidade)
                        textos.emplace_back();
                    textos[profundidade].truncate(0);
                    ++profundidade;
                    TElemento e;
                    // The opening tag ends here; no "<" stands within it after its first.
                    e.Inicio = int(FFonte.lastIndexOf(
                        QLatin1Char('<'), std::max<qsizetype>(leitor.characterOffset() - 1, 0)));
                    e.Nome = GuardarNome(leitor.name(), nomes);
                    e.PrimeiroAtributo = int(FAtributos.size());
                    for (const QXmlStreamAttribute& a : leitor.attributes()) {
                        TAtributo t;
                        t.Nome = GuardarNome(a.name(), nomes);
                        t.TamanhoValor = int(a.value().size());
                        t.Valor = Guardar(a.value());
                        FAtributos.push_back(t);
                    }
                    FElementos.push_back(e);
                    atual = int(FElementos.size()) - 1;
                    abertos.push_back(atual);
                    break;
                }
                case QXmlStreamReader::Characters:
                    if (atual >= 0)
                        textos[profundidade - 1].append(leitor.text());
                    break;
                case QXmlStreamReader::EndElement: {
                    TElemento& e = FElementos[size_t(atual)];
                    const QString& texto = textos[--profundidade];
                    // Blanks alone (the indentation between children) are kept as no text:
                    // every reading of a value trims them.
                    if (!SoBrancos(texto)) {
                        // Its length goes in the two characters before it.
                        const auto tamanho = quint32(texto.size());
                        FReserva.append(QChar(char16_t(tamanho >> 16)));
                        FReserva.append(QChar(char16_t(tamanho & 0xFFFF)));
                        e.Texto = Guardar(texto);
                    }
                    e.Fim = int(FElementos.size());
                    e.Final = int(leitor.characterOffset());
                    abertos.pop_back();
                    atual = abertos.empty() ? -1 : abertos.back();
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
    return NomeGuardado(e.Nome);
}

QStringView TArvoreXml::Texto(int Elemento) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    if (e.Texto == 0)
        return {};
    const quint32 tamanho =
        quint32(FReserva.at(e.Texto - 2).unicode()) << 16 | FReserva.at(e.Texto - 1).unicode();
    return QStringView(FReserva).mid(e.Texto, qsizetype(tamanho));
}

QStringView TArvoreXml::Atributo(int Elemento, QStringView NomeAtributo) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    const QStringView reserva(FReserva);
    for (int i = e.PrimeiroAtributo; i < FimAtributos(Elemento); ++i) {
        const TAtributo& a = FAtributos[size_t(i)];
        if (NomeGuardado(a.Nome) == NomeAtributo)
            return a.TamanhoValor == 0 ? QStringView(u"") : reserva.mid(a.Valor, a.TamanhoValor);
    }
    return {};
}

int TArvoreXml::GuardarNome(QStringView Nome, std::unordered_multimap<size_t, int>& Nomes) {
    const size_t chave = qHash(Nome);
    for (auto [i, fim] = Nomes.equal_range(chave); i != fim; ++i)
        if (NomeGuardado(i->second) == Nome)
            return i->second;
    FNomes.push_back({Guardar(Nome), int(Nome.size())});
    const int indice = int(FNomes.size()) - 1;
    Nomes.emplace(chave, indice);
    return indice;
}

QStringView TArvoreXml::NomeGuardado(int Indice) const {
    const TNome& n = FNomes[size_t(Indice)];
    return QStringView(FReserva).mid(n.Onde, n.Tamanho);
}

int TArvoreXml::FimAtributos(int Elemento) const {
    return size_t(Elemento) + 1 < FElementos.size()
               ? FElementos[size_t(Elemento) + 1].PrimeiroAtributo
               : int(FAtributos.size());
}

QStringView TArvoreXml::Fonte(int Elemento) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    const qsizetype inicio = std::clamp<qsizetype>(e.Inicio, 0, FFonte.size());
    const qsizetype fim = std::clamp<qsizetype>(e.Final, inicio, FFonte.size());
    return QStringView(FFonte).mid(inicio, fim - inicio);
}

int TArvoreXml::Procurar(QStringView Nome, int De, int Ate, Qt::CaseSensitivity Caso) const {
    const QStringView reserva(FReserva);
    Ate = std::min(Ate, Quantidade());
    for (int i = std::max(De, 0); i < Ate; ++i) {
        const TElemento& e = FElementos[size_t(i)];
        const TNome& n = FNomes[size_t(e.Nome)];
        if (n.Tamanho == Nome.size() && reserva.mid(n.Onde, n.Tamanho).compare(Nome, Caso) == 0)
            return i;
    }
    return -1;
}
