target_sources(tovarin_platform PRIVATE
)
